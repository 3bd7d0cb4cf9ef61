#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace orven
{

// The plug-in's saved settings on JUCE's core alone, so that every edition reads and writes them
// with the same code: the blob as JUCE's copyXmlToBinary lays it out ("VC2!", the text's length
// in bytes, the XML on one line, a zero byte) and the "PARAM" children of the state tree.

// Replaces the content of dest with the blob of the document.
void writeStateBlob(const juce::XmlElement& xml, juce::MemoryBlock& dest);

// The document in a blob, read as JUCE's getXmlFromBinary reads it; null for a blob that is too
// short, has another magic or a length of 0 or less, or whose text is not XML, and for text that
// JUCE's parser would mishandle.
std::unique_ptr<juce::XmlElement> readStateBlob(const void* data, int sizeInBytes);

// The document the state tree writes for these parameter values: the root of the given type and
// one "PARAM" element with "id" and "value" per parameter, in the order given.
std::unique_ptr<juce::XmlElement> stateDocument(const juce::String& type,
                                                const std::vector<std::pair<juce::String, float>>& values);

struct SavedParameter
{
    juce::String id;
    std::optional<double> value; // empty when the saved text is not a number
};

// What a document restores: for each parameter the range lookup knows, the first "PARAM" child with
// its id and that child's first "value", limited to the range, in the document's order.
// Parameters the document does not name are not listed.
using RangeLookup = std::function<std::optional<juce::Range<double>>(const juce::String& id)>;
std::vector<SavedParameter> savedParameters(const juce::XmlElement& xml, const RangeLookup& rangeOf);

} // namespace orven
