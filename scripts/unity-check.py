#!/usr/bin/env python3
"""Checks the unity (jumbo) sources of a build folder for private names that one source
could lend another.

A unity build compiles several sources as one: a helper one source keeps private (an
anonymous namespace, a static function or constant) is then seen by the sources after it.
Two helpers of one name either clash (the build fails: harmless) or, with other parameter
types, become overloads, and a call in the later source may silently take the other
source's helper. This check lists, for every unity source of the build folder, each private
name of one included source that another included source declares or calls; such a
source belongs in its target's SKIP_UNITY_BUILD_INCLUSION list.

Usage: unity-check.py BUILD_DIR    (exit status 1 when a shared name is found)
"""
import os
import pathlib
import re
import sys

IDENT = re.compile(r"[A-Za-z_]\w*")
GTEST_MACROS = {"TEST", "TEST_F", "TEST_P", "TYPED_TEST", "INSTANTIATE_TEST_SUITE_P"}
KEYWORDS = set("""alignas alignof and asm auto bool break case catch char char8_t char16_t
char32_t class concept const consteval constexpr constinit const_cast continue co_await
co_return co_yield decltype default delete do double dynamic_cast else enum explicit export
extern false float for friend goto if inline int long mutable namespace new noexcept not
nullptr operator or private protected public register reinterpret_cast requires return
short signed sizeof static static_assert static_cast struct switch template this
thread_local throw true try typedef typeid typename union unsigned using virtual void
volatile wchar_t while final override""".split())


def strip(text):
    """The source without comments, string and character literals, preprocessor lines."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            i = n if j < 0 else j + 2
            out.append(" ")
        elif c == "R" and text.startswith('R"', i):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if m:
                end = text.find(")" + m.group(1) + '"', i)
                i = n if end < 0 else end + len(m.group(1)) + 2
                out.append('""')
            else:
                out.append(c)
                i += 1
        elif c in "\"'":
            if c == "'" and i > 0 and text[i - 1].isalnum():  # digit separator 1'000
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            i = j + 1
            out.append('""')
        elif c == "#" and (i == 0 or text[i - 1] == "\n" or text[:i].rstrip(" \t").endswith("\n")):
            while True:  # a preprocessor line, with its continuations
                j = text.find("\n", i)
                if j < 0:
                    i = n
                    break
                if text[j - 1] == "\\":
                    i = j + 1
                    continue
                i = j
                break
        else:
            out.append(c)
            i += 1
    return "".join(out)


def private_names(code):
    """Names declared directly in an anonymous namespace or static at namespace scope. An
    alias (using X = ...; namespace X = ...;) is kept with what it names: two sources
    may give one alias the same meaning."""
    names = set()
    stack = []  # per open brace: "anon", "ns" or "other"
    stmt_start = 0
    for m in re.finditer(r"[{};]", code):
        pos, c = m.start(), m.group()
        stmt = code[stmt_start:pos]
        at_ns_scope = all(s in ("anon", "ns") for s in stack)
        in_anon = at_ns_scope and "anon" in stack
        if at_ns_scope and c in "{;":
            head = stmt.strip()
            if c == "{" and re.fullmatch(r"(inline\s+)?namespace\s*", head):
                stack.append("anon")
                stmt_start = pos + 1
                continue
            if c == "{" and re.fullmatch(r"(inline\s+)?namespace\s+[\w:]+\s*", head):
                stack.append("ns")
                stmt_start = pos + 1
                continue
            alias = re.fullmatch(r"(?:using|namespace)\s+(\w+)\s*=\s*(.*)", head, re.S)
            if alias and c == ";" and (in_anon or "anon" not in stack):
                names.add(alias.group(1) + " = " + " ".join(alias.group(2).split()))
            elif in_anon or re.match(r"(template\s*<.*?>\s*)?(static|constexpr|const)\b", head, re.S):
                name = declared_name(head)
                # At namespace scope static gives a name internal linkage; const only a
                # variable's (a function returning const is public).
                is_function = name and re.search(r"\b" + name + r"\s*\(", head)
                if name and (in_anon or re.match(r"(template\s*<.*?>\s*)?static\b", head) or not is_function):
                    names.add(name)
        if c == "{":
            stack.append("other")
        elif c == "}" and stack:
            stack.pop()
        stmt_start = pos + 1
    return names


def declared_name(head):
    head = re.sub(r"^template\s*<.*?>\s*", "", head, flags=re.S)
    m = re.match(r"(?:struct|class|union|enum(?:\s+class)?)\s+(\w+)", head)
    if m:
        return m.group(1)
    m = re.match(r"using\s+(\w+)\s*=", head)
    if m:
        return m.group(1)
    if head.startswith(("using ", "extern ", "friend ", "typedef ")):
        return None
    # A function: the name before the first parenthesis; a variable: before = { or the end.
    m = re.match(r"([^(=]*?)(\w+)\s*(\(|=|\[|$)", head, re.S)
    if (m and m.group(2) not in KEYWORDS and m.group(2) not in GTEST_MACROS
            and not m.group(1).rstrip().endswith(("operator", "::"))):
        return m.group(2)
    return None


def names_of_other_alias(a, b):
    """Aliases both sources declare, with different meanings."""
    aliases_a = {x.split(" = ")[0]: x for x in a if " = " in x}
    aliases_b = {x.split(" = ")[0]: x for x in b if " = " in x}
    return {n for n in aliases_a.keys() & aliases_b.keys() if aliases_a[n] != aliases_b[n]}


def used_names(code):
    """Identifiers that are not reached through an object or a qualified name."""
    names = set()
    for m in IDENT.finditer(code):
        before = code[: m.start()].rstrip()[-2:]
        if before.endswith(".") or before.endswith("->") or before.endswith("::"):
            continue
        names.add(m.group())
    return names


def unity_sources(build):
    """The unity sources below BUILD. Folders and files that other tests make and delete
    while this walks (the golden runs, the build of run.sh) may vanish under it: os.walk
    passes over folders, main over unity sources gone before they are read."""
    found = []
    for folder, dirs, files in os.walk(build):
        if pathlib.Path(folder).name == "Unity":
            found += [pathlib.Path(folder) / f for f in files if re.fullmatch(r"unity_.*\.cxx", f)]
    return sorted(found)


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    build = pathlib.Path(sys.argv[1])
    found = False
    for unity in unity_sources(build):
        try:
            text = unity.read_text()
        except FileNotFoundError:
            continue
        sources = re.findall(r'#include "([^"]+)"', text)
        if len(sources) < 2:
            continue
        code = {s: strip(pathlib.Path(s).read_text(errors="replace")) for s in sources}
        private = {s: private_names(c) for s, c in code.items()}
        used = {s: used_names(c) for s, c in code.items()}
        # A source sees the private names of the sources before it.
        for i, a in enumerate(sources):
            for b in sources[i + 1 :]:
                names = {x for x in private[a] if " = " not in x}
                shared = sorted((names & used[b]) | names_of_other_alias(private[a], private[b]))
                if shared:
                    found = True
                    print(f"{unity.relative_to(build)}: {a} lends {b}: {' '.join(shared)}")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
