#include "orven/SavedState.h"
#include "shell/AmountRange.h"
#include "shell/ParameterIds.h"

#include <cstdlib>
#include <cstring>

// The plug-in's saved state for the web edition, written and read by the plug-in's own code: the
// same blob, the same document and the same rules for blobs that cannot be used.

extern "C"
{
    // The value a parameter of the plug-in holds once set to raw.
    float tundraLegalAmount(float raw)
    {
        return tundra::amountAsShown(raw).raw;
    }

    // The blob the plug-in saves with these values, in memory the caller frees with free() (null
    // when there is none); its size in bytes goes to *size.
    unsigned char* tundraWriteState(float chaziRaw, float shangtouRaw, int* size)
    {
        const auto document = orven::stateDocument(
            "PARAMS", {{tundra::parameterIds::chazi, tundra::amountAsShown(chaziRaw).raw},
                       {tundra::parameterIds::shangtou, tundra::amountAsShown(shangtouRaw).raw}});
        juce::MemoryBlock blob;
        orven::writeStateBlob(*document, blob);
        *size = (int) blob.getSize();
        auto* bytes = static_cast<unsigned char*>(std::malloc(blob.getSize()));
        if (bytes != nullptr)
            std::memcpy(bytes, blob.getData(), blob.getSize());
        return bytes;
    }

    // Restores from the size bytes at data as the plug-in does: values[i] takes the value that
    // parameter i (chazi, shangtou) holds afterwards, for each bit i set in the result; the others
    // keep theirs. A blob the plug-in ignores gives -1.
    int tundraReadState(const void* data, int size, float* values)
    {
        const auto xml = orven::readStateBlob(data, size);
        if (xml == nullptr || !xml->hasTagName("PARAMS"))
            return -1;
        const auto range = tundra::amountRange();
        const auto rangeOf = [&range](const juce::String& id) -> std::optional<juce::Range<double>>
        {
            if (id != tundra::parameterIds::chazi && id != tundra::parameterIds::shangtou)
                return std::nullopt;
            return juce::Range<double>(range.start, range.end);
        };
        int restored = 0;
        for (const auto& parameter : orven::savedParameters(*xml, rangeOf))
        {
            const int index = parameter.id == tundra::parameterIds::chazi ? 0 : 1;
            // A value that is not a number restores the default, 0.
            values[index] = tundra::amountAsShown(parameter.value ? (float) *parameter.value : 0.0f).raw;
            restored |= 1 << index;
        }
        return restored;
    }
}
