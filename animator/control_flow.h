// Control flow and variables: loops, conditions with their blocks, assignments, quoted texts.
//
// Loops remember where their body starts in the script text and jump back there; a condition
// that fails skips forward over the text of its part. There are no labels and no syntax tree.
#pragma once

#include <string>

#include "animator/interpreter.h"

namespace zelmo {

void OpenLoop(Interpreter& in);    // ">" count
void CloseLoop(Interpreter& in);   // "<"
void Condition(Interpreter& in);   // "?" a op b "[" then "|" else "]"
void SkipBlock(Interpreter& in);   // "|"
void EndOfBlock(Interpreter& in);  // "]": nothing
void Assignment(Interpreter& in);  // "V" digit "=" expression

// Moves the cursor, on the current line, to the end of the current conditional part: the "|" of
// this block or its "]", passing nested blocks whole.
void SkipToTerminator(Interpreter& in);

// A text between two double or two single quotes (up to the end of the line when the second is
// missing); the cursor moves past the closing quote.
std::string ReadQuotedText(Interpreter& in);

}  // namespace zelmo
