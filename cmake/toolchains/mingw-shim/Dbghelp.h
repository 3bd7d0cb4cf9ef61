// MinGW spells this header in lower case; JUCE includes it by its Windows SDK name.
#pragma once
#include <dbghelp.h>
