/*
 * Finds the plug-in bundle to load, either the one named by --plugin or the first that exists in a
 * list of known places. An explicit choice is final: checkedBundle examines it closely and
 * explains a refusal, with no fall back to the search. The help uses the same list, so a place
 * added to pluginSearchOrder appears there and in the error message too.
 */
#include "tundravox/commands/PluginSearch.h"

#include "hosting/Vst3Module.h"

namespace tundra::cli
{

namespace
{
constexpr const char* bundleName = "Quorvane Tundravox.vst3";

// A bundle is a folder; a module file inside one is a common slip, answered with the bundle.
std::optional<PluginCandidate> checkedBundle(const juce::File& bundle, juce::String& error)
{
    if (bundle.existsAsFile())
    {
        error = "--plugin takes a VST3 bundle folder, and " + bundle.getFullPathName() + " is a file";
        // Climbs from the file towards the root: for X.vst3/Contents/x86_64-linux/X.so the third
        // folder up, X.vst3, is suggested. If no parent is a .vst3 folder, the message ends
        // without a suggestion.
        for (auto folder = bundle.getParentDirectory(); !folder.isRoot();
             folder = folder.getParentDirectory())
            if (folder.hasFileExtension("vst3") && folder.isDirectory())
            {
                error << ": give " << folder.getFullPathName();
                break;
            }
        return std::nullopt;
    }
    if (!bundle.isDirectory())
    {
        error = "no plug-in at " + bundle.getFullPathName() + " (no such file or folder)";
        return std::nullopt;
    }
    // A bundle may hold binaries for other systems only, so the folder alone proves little. The
    // message names the path, relative to the bundle, where this system's binary would be.
    if (!host::moduleBinaryOf(bundle).existsAsFile())
    {
        error = bundle.getFullPathName() + " is not a VST3 bundle for this system: it has no " +
                host::moduleBinaryOf(bundle).getRelativePathFrom(bundle);
        return std::nullopt;
    }
    return PluginCandidate{bundle, "--plugin"};
}
} // namespace

std::vector<PluginCandidate> pluginSearchOrder()
{
    std::vector<PluginCandidate> order;
    // Unset and empty count the same. A relative value is resolved against the current folder,
    // while an absolute one is taken as it stands.
    const auto fromEnvironment = juce::SystemStats::getEnvironmentVariable("TUNDRA_PLUGIN", {});
    if (fromEnvironment.isNotEmpty())
        order.push_back(
            {juce::File::getCurrentWorkingDirectory().getChildFile(fromEnvironment), "$TUNDRA_PLUGIN"});
#ifdef TUNDRA_BUILD_TREE_BUNDLE
    // Comes after the variable and before the installed places, so a build that defines this path
    // prefers its own bundle to an installed one.
    order.push_back({juce::File(TUNDRA_BUILD_TREE_BUNDLE), "build tree"});
#endif
#if JUCE_WINDOWS
    const auto common =
        juce::SystemStats::getEnvironmentVariable("CommonProgramFiles", "C:\\Program Files\\Common Files");
    order.push_back(
        {juce::File(common).getChildFile("VST3").getChildFile(bundleName), "%CommonProgramFiles%\\VST3"});
#else
    // The user's own folder precedes the system's, so a personal copy wins over one installed for
    // everybody.
    order.push_back({juce::File::getSpecialLocation(juce::File::userHomeDirectory)
                         .getChildFile(".vst3")
                         .getChildFile(bundleName),
                     "~/.vst3"});
    order.push_back({juce::File("/usr/lib/vst3").getChildFile(bundleName), "/usr/lib/vst3"});
#endif
    return order;
}

std::optional<PluginCandidate> choosePlugin(const Arguments& arguments, juce::String& error)
{
    // Returns whatever the check gives, also when that is empty: a mistyped path must not quietly
    // load some other copy.
    if (arguments.has("plugin"))
        return checkedBundle(juce::File::getCurrentWorkingDirectory().getChildFile(arguments.text("plugin")),
                             error);
    const auto order = pluginSearchOrder();
    for (const auto& candidate : order)
        if (candidate.bundle.isDirectory())
            return candidate;
    // Lists every place tried with its origin, so the user can see which setting or folder to
    // correct.
    error = "no plug-in found; looked for";
    for (const auto& candidate : order)
        error << "\n  " << candidate.bundle.getFullPathName() << " (" << candidate.origin << ")";
    error << "\ngive one with --plugin BUNDLE or $TUNDRA_PLUGIN";
    return std::nullopt;
}

} // namespace tundra::cli
