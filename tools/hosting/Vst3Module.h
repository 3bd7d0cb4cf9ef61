#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace tundra::host
{

using ClassId = std::array<std::uint8_t, 16>;

// One class of a VST3 factory, as the plain and the wide class-information records give it.
struct Vst3ClassRecord
{
    ClassId classId{};
    juce::String category;
    juce::String name;
    std::int32_t cardinality = 0;
    juce::String subCategories;
    juce::String vendor;
    juce::String version;
    juce::String sdkVersion;
    std::uint32_t classFlags = 0;
    juce::String wideName;
    juce::String wideVendor;
    juce::String wideVersion;
    juce::String wideSdkVersion;
};

struct Vst3FactoryRecord
{
    juce::String vendor;
    juce::String url;
    juce::String email;
    std::int32_t flags = 0;
    std::vector<Vst3ClassRecord> classes;
};

// The module binary of a VST3 bundle, opened the way a host opens it: through its exported
// entry points and plug-in factory, with no JUCE plug-in wrapper in between.
class Vst3Module
{
public:
    ~Vst3Module();

    // Null, with the reason in error, when the bundle or one of its entry points is missing.
    static std::unique_ptr<Vst3Module> open(const juce::File& bundle, juce::String& error);

    bool exports(const juce::String& symbol);
    Vst3FactoryRecord readFactory();
    // Whether the factory makes an object of this class ID.
    bool createsInstanceOf(const ClassId& classId);
    // A new object of the class as the interface whose ID (a TUID) is given, or null; the caller
    // releases it.
    void* createInstance(const ClassId& classId, const char* interfaceId);

private:
    Vst3Module() = default;

    juce::DynamicLibrary library;
    void* factory = nullptr;
    bool entered = false;
};

// The ID of the factory's first class of this category, or nothing.
std::optional<ClassId> classOfCategory(const Vst3FactoryRecord& factory, const char* category);
// A UTF-16 text of the VST3 interfaces, which ends at its first zero or after capacity units.
juce::String fromUtf16(const char16_t* text, size_t capacity);

juce::File moduleBinaryOf(const juce::File& bundle);
// What the system's loader says when it cannot load the module binary, or empty when it can.
juce::String loaderError(const juce::File& binary);
juce::String toHex(const ClassId& classId);

} // namespace tundra::host
