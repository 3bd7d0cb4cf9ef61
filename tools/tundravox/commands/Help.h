#pragma once

#include "tundravox/commands/Commands.h"

#include <ostream>

namespace tundra::cli
{

// Help in the layout help2man reads: a Usage: line, a description, then titled sections.
void printProgramHelp(std::ostream& out);
void printCommandHelp(const Command& command, std::ostream& out);
void printVersion(std::ostream& out);

} // namespace tundra::cli
