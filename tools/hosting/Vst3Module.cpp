/*
 * Loads the binary inside a VST3 bundle, starts it and gives access to its factory.
 * Vst3Module::open loads the library, calls its entry function and then fetches the factory; a
 * failure at any of these steps returns null with the reason in error. readFactory copies what the
 * factory says about itself into plain records, and the class IDs in them are what createInstance
 * takes. The destructor undoes the start, so objects created from a module must be released before
 * it is destroyed.
 */
#include "hosting/Vst3Module.h"

#include <pluginterfaces/base/ipluginbase.h>

#if JUCE_WINDOWS
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace tundra::host
{

namespace
{
using namespace Steinberg;

#if JUCE_WINDOWS
// The Windows entry function takes no argument, while the other one below is handed the native
// library handle; hence the two EnterFunction types.
constexpr const char* moduleEnterSymbol = "InitDll";
constexpr const char* moduleExitSymbol = "ExitDll";
using EnterFunction = bool (*)();
using ExitFunction = bool (*)();
#else
constexpr const char* moduleEnterSymbol = "ModuleEntry";
constexpr const char* moduleExitSymbol = "ModuleExit";
using EnterFunction = bool (*)(void*);
using ExitFunction = bool (*)();
#endif
using FactoryFunction = IPluginFactory* (*) ();

// The factory's text fields have a fixed size, so the search for the terminator stops at the
// capacity.
juce::String fromChars(const char8* text, size_t capacity)
{
    return juce::String::fromUTF8(text, (int) strnlen(text, capacity));
}

ClassId toClassId(const TUID tuid)
{
    ClassId id{};
    std::memcpy(id.data(), tuid, id.size());
    return id;
}

// Null when the factory lacks the interface. Otherwise the result carries a reference that the
// caller must release.
template <typename Interface> Interface* queryFactory(void* factory, const TUID iid)
{
    void* result = nullptr;
    if (static_cast<IPluginFactory*>(factory)->queryInterface(iid, &result) != kResultOk)
        return nullptr;
    return static_cast<Interface*>(result);
}
} // namespace

// The first class whose category matches exactly wins; later ones of the same category are not
// looked at.
std::optional<ClassId> classOfCategory(const Vst3FactoryRecord& factory, const char* category)
{
    for (const auto& entry : factory.classes)
        if (entry.category == category)
            return entry.classId;
    return std::nullopt;
}

// Both the length and the capacity count 16-bit units, not bytes.
juce::String fromUtf16(const char16_t* text, size_t capacity)
{
    size_t length = 0;
    while (length < capacity && text[length] != 0)
        ++length;
    return juce::String(
        juce::CharPointer_UTF16(reinterpret_cast<const juce::CharPointer_UTF16::CharType*>(text)), length);
}

// For a bundle Foo.vst3 this gives Contents/x86_64-win/Foo.vst3 on Windows and
// Contents/x86_64-linux/Foo.so elsewhere. The path is only built here, not checked.
juce::File moduleBinaryOf(const juce::File& bundle)
{
    const auto name = bundle.getFileNameWithoutExtension();
#if JUCE_WINDOWS
    return bundle.getChildFile("Contents/x86_64-win").getChildFile(name + ".vst3");
#else
    return bundle.getChildFile("Contents/x86_64-linux").getChildFile(name + ".so");
#endif
}

// Tries the load itself just to learn why it fails, and unloads at once if it works, in which case
// the text is empty.
juce::String loaderError(const juce::File& binary)
{
#if JUCE_WINDOWS
    const auto handle = LoadLibraryW(binary.getFullPathName().toWideCharPointer());
    if (handle != nullptr)
    {
        FreeLibrary(handle);
        return {};
    }
    wchar_t text[512] = {};
    // Some system messages contain placeholders such as %1; without IGNORE_INSERTS the call would
    // look for arguments to fill them. The trim removes the line break that system messages end
    // in.
    FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, GetLastError(), 0,
                   text, 512, nullptr);
    return juce::String(text).trim();
#else
    auto* handle = dlopen(binary.getFullPathName().toRawUTF8(), RTLD_LAZY | RTLD_LOCAL);
    if (handle != nullptr)
    {
        dlclose(handle);
        return {};
    }
    const auto* text = dlerror();
    return text != nullptr ? juce::String::fromUTF8(text) : juce::String("the loader refused it");
#endif
}

juce::String toHex(const ClassId& classId)
{
    // Groups of one byte put a space between bytes, so 0x0a 0xff reads "0A FF".
    return juce::String::toHexString(classId.data(), (int) classId.size(), 1).toUpperCase();
}

std::unique_ptr<Vst3Module> Vst3Module::open(const juce::File& bundle, juce::String& error)
{
    const auto binary = moduleBinaryOf(bundle);
    std::unique_ptr<Vst3Module> module(new Vst3Module());
    if (!binary.existsAsFile())
    {
        error = "cannot open " + binary.getFullPathName() + ": no such file";
        return nullptr;
    }
    if (!module->library.open(binary.getFullPathName()))
    {
        error = "cannot open " + binary.getFullPathName() + ": " + loaderError(binary);
        return nullptr;
    }

    auto enter = reinterpret_cast<EnterFunction>(module->library.getFunction(moduleEnterSymbol));
    auto getFactory = reinterpret_cast<FactoryFunction>(module->library.getFunction("GetPluginFactory"));
    // Both functions are required before anything in the module is started. The exit function is
    // looked up only in the destructor and may be absent.
    if (enter == nullptr || getFactory == nullptr)
    {
        error = "the module lacks " + juce::String(enter == nullptr ? moduleEnterSymbol : "GetPluginFactory");
        return nullptr;
    }

#if JUCE_WINDOWS
    // The entry function has to run before the factory is asked for, as the module sets itself up
    // there.
    module->entered = enter();
#else
    module->entered = enter(module->library.getNativeHandle());
#endif
    module->factory = getFactory();
    if (!module->entered || module->factory == nullptr)
    {
        // Returning destroys the module, and the destructor undoes whichever of the two steps
        // succeeded.
        error = "the module refused to start";
        return nullptr;
    }
    return module;
}

// The factory goes before the exit function runs, since its code belongs to the module. The exit
// function is called only after a successful entry, while the library is still loaded.
Vst3Module::~Vst3Module()
{
    if (factory != nullptr)
        static_cast<IPluginFactory*>(factory)->release();
    if (entered)
        if (auto exitModule = reinterpret_cast<ExitFunction>(library.getFunction(moduleExitSymbol)))
            exitModule();
}

bool Vst3Module::exports(const juce::String& symbol)
{
    return library.getFunction(symbol) != nullptr;
}

Vst3FactoryRecord Vst3Module::readFactory()
{
    auto* plain = static_cast<IPluginFactory*>(factory);
    Vst3FactoryRecord record;

    PFactoryInfo info{};
    if (plain->getFactoryInfo(&info) == kResultOk)
    {
        record.vendor = fromChars(info.vendor, PFactoryInfo::kNameSize);
        record.url = fromChars(info.url, PFactoryInfo::kURLSize);
        record.email = fromChars(info.email, PFactoryInfo::kEmailSize);
        record.flags = info.flags;
    }

    // Older factories offer only the plain interface. These pointers are then null, and the fields
    // they would fill keep their defaults.
    auto* second = queryFactory<IPluginFactory2>(factory, IPluginFactory2_iid);
    auto* third = queryFactory<IPluginFactory3>(factory, IPluginFactory3_iid);

    for (int32 index = 0; index < plain->countClasses(); ++index)
    {
        Vst3ClassRecord entry;
        PClassInfo basic{};
        if (plain->getClassInfo(index, &basic) == kResultOk)
        {
            entry.classId = toClassId(basic.cid);
            entry.category = fromChars(basic.category, PClassInfo::kCategorySize);
            entry.name = fromChars(basic.name, PClassInfo::kNameSize);
            entry.cardinality = basic.cardinality;
        }
        PClassInfo2 extended{};
        if (second != nullptr && second->getClassInfo2(index, &extended) == kResultOk)
        {
            entry.subCategories = fromChars(extended.subCategories, PClassInfo2::kSubCategoriesSize);
            entry.vendor = fromChars(extended.vendor, PClassInfo2::kVendorSize);
            entry.version = fromChars(extended.version, PClassInfo2::kVersionSize);
            entry.sdkVersion = fromChars(extended.sdkVersion, PClassInfo2::kVersionSize);
            entry.classFlags = extended.classFlags;
        }
        PClassInfoW wide{};
        if (third != nullptr && third->getClassInfoUnicode(index, &wide) == kResultOk)
        {
            entry.wideName = fromUtf16(wide.name, PClassInfo::kNameSize);
            entry.wideVendor = fromUtf16(wide.vendor, PClassInfoW::kVendorSize);
            entry.wideVersion = fromUtf16(wide.version, PClassInfoW::kVersionSize);
            entry.wideSdkVersion = fromUtf16(wide.sdkVersion, PClassInfoW::kVersionSize);
        }
        // Added even when a query failed, so a position in the list is still the factory's class
        // index.
        record.classes.push_back(entry);
    }

    if (third != nullptr)
        third->release();
    if (second != nullptr)
        second->release();
    return record;
}

// Creates an object for the test alone and releases it straight away.
bool Vst3Module::createsInstanceOf(const ClassId& classId)
{
    auto* object = static_cast<FUnknown*>(createInstance(classId, FUnknown_iid));
    if (object == nullptr)
        return false;
    object->release();
    return true;
}

// The caller owns the returned reference, and may cast the pointer only to the interface that
// interfaceId names. Null when the factory refuses the class or the interface.
void* Vst3Module::createInstance(const ClassId& classId, const char* interfaceId)
{
    TUID cid;
    std::memcpy(cid, classId.data(), sizeof(cid));
    void* object = nullptr;
    if (static_cast<IPluginFactory*>(factory)->createInstance(cid, interfaceId, &object) != kResultOk)
        return nullptr;
    return object;
}

} // namespace tundra::host
