# Writes data/folder/Heatpump.lib: generic brine-to-water heat pump models whose four
# ratio curves are least-squares quadratics (in the temperature in deg F) fitted to points
# of the Carnot relation with a second-law efficiency per model (see data/README.md).
# Run: python3 data/tools/fit_heatpump_lib.py
import os
def solve3(A, b):
    M = [row[:] + [bb] for row, bb in zip(A, b)]
    for i in range(3):
        p = max(range(i, 3), key=lambda r: abs(M[r][i])); M[i], M[p] = M[p], M[i]
        for r in range(3):
            if r != i:
                f = M[r][i] / M[i][i]
                M[r] = [x - f * y for x, y in zip(M[r], M[i])]
    return [M[i][3] / M[i][i] for i in range(3)]

def fit(ts, ys):
    S = lambda k: sum(t ** k for t in ts)
    A = [[S(0), S(1), S(2)], [S(1), S(2), S(3)], [S(2), S(3), S(4)]]
    b = [sum(y for y in ys), sum(t * y for t, y in zip(ts, ys)), sum(t * t * y for t, y in zip(ts, ys))]
    return solve3(A, b)

K = lambda f: (f - 32) * 5 / 9 + 273.15
AUX = 0.02
def cool_power(T, eta):   # T: entering chilled-side fluid, loop entering 86 F (30 C)
    te, tc = K(T), K(86.0)
    return (tc - te) / (eta * te) + AUX
def heat_power(T, eta):   # T: heating supply temperature, brine entering 32 F (0 C)
    tc, te = K(T), K(32.0)
    return (tc - te) / (eta * tc) + AUX

brands = [("Generic brine-to-water, standard efficiency", [("Standard 6 kW", 0.49), ("Standard 10 kW", 0.50), ("Standard 16 kW", 0.51)]),
          ("Generic brine-to-water, high efficiency", [("High efficiency 6 kW", 0.56), ("High efficiency 10 kW", 0.57), ("High efficiency 16 kW", 0.58)]),
          ("Generic brine-to-water, variable speed", [("Variable speed 4-12 kW", 0.60), ("Variable speed 6-17 kW", 0.62)])]
out = []
worst = 0
for bname, models in brands:
    out.append(bname); out.append(str(len(models)))
    for mname, eta in models:
        tc = list(range(20, 81)); th = list(range(50, 131))
        pc = [cool_power(t, eta) for t in tc]; ph = [heat_power(t, eta) for t in th]
        series = [(tc, [1 + p for p in pc]), (tc, pc), (th, [1 - p for p in ph]), (th, ph)]
        coefs = []
        for ts, ys in series:
            c = fit(ts, ys); coefs += c
            worst = max(worst, max(abs(c[0] + c[1]*t + c[2]*t*t - y) for t, y in zip(ts, ys)))
        out.append(mname); out.append(" ".join("%.6g" % c for c in coefs))
open(os.path.join(os.path.dirname(__file__), "..", "folder", "Heatpump.lib"), "w", newline="").write("\r\n".join(out) + "\r\n")
print("worst fit error", worst)
# check points
print("B0/W35 COP eta .50:", 1/heat_power(95, .50), " .62:", 1/heat_power(95,.62))
print("cooling EER at 45F eta .45:", 1/cool_power(45,.45))
