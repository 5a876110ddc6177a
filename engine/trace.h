#pragma once
/// @file trace.h
/// @brief Trace lines for the trace window ("Message window").

#include <cstdint>
#include <string>

#include "engine/engineui.h"

namespace jyx {

void Ds(const EngineUi& ui, const std::string& s);  ///< appends s
void Di(const EngineUi& ui, std::int32_t i);        ///< appends i in decimal
void Dr(const EngineUi& ui, float r);               ///< appends FormatNumber(r, trimmed)
void Dsr(const EngineUi& ui, const std::string& s,
         float r);                ///< s + " " + FormatNumber(r, trimmed)
void DClear(const EngineUi& ui);  ///< removes all lines

}  // namespace jyx
