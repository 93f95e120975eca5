// Text-list resources: short lines, some shown only while a dialogue condition holds.
#pragma once
#include <cstdint>

#include "engine/resource.h"

constexpr uint8_t textLineVisible = 0x80;    // computed in memory
constexpr uint8_t textLineCondition = 0x40;  // the line names a dialogue condition
constexpr int maxTextListLineLength = 198;

// Recomputes every line's visible flag and the visible count in the cached resource.
uint8_t* EvaluateTextList(ResourceNumber number);
int CountTextListLines(ResourceNumber number);
// The record (length byte, flags, text) of the n-th visible line from 0, or nullptr.
const uint8_t* GetTextListLine(ResourceNumber number, int n);
// Copies at most 198 characters of the line's text and a 0; dest holds at least 199 bytes.
char* CopyTextListLine(char* dest, const uint8_t* line);
