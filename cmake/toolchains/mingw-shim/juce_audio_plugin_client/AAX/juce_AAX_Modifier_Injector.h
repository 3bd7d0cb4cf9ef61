// Debian's JUCE source leaves out the AAX folder, yet JUCE's Windows window peer includes
// this header for the two interfaces below; no AAX code is built.
#pragma once

namespace juce
{
struct ModifierKeyProvider
{
    virtual ~ModifierKeyProvider() = default;
    virtual int getWin32Modifiers() const = 0;
};

struct ModifierKeyReceiver
{
    virtual ~ModifierKeyReceiver() = default;
    virtual void setModifierKeyProvider (ModifierKeyProvider*) = 0;
    virtual void removeModifierKeyProvider() = 0;
};
} // namespace juce
