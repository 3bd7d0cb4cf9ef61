#include "support/TpdfDither.h"

#include <cstdint>

// The host program's TPDF dither for the page's 16- and 24-bit exports: one dither per file, fed
// the samples in the order the file holds them (frame by frame, channel by channel), so that an
// export is the file `tundravox render --bits N` writes.

using tundra::support::TpdfDither;

extern "C"
{
    TpdfDither* tundraDitherCreate(int bits)
    {
        return new TpdfDither(bits == 16 ? 16 : 24);
    }

    void tundraDitherDestroy(TpdfDither* dither)
    {
        delete dither;
    }

    // Rounds count interleaved samples into little-endian integers of bytesPerSample (2 or 3)
    // bytes each, as a WAV file holds them.
    void tundraDitherQuantise(TpdfDither* dither, const float* samples, int count, int bytesPerSample,
                              std::uint8_t* out)
    {
        for (int i = 0; i < count; ++i)
        {
            const auto value = (std::uint32_t) dither->quantise(samples[i]);
            for (int b = 0; b < bytesPerSample; ++b)
                *out++ = (std::uint8_t)(value >> (8 * (4 - bytesPerSample + b)));
        }
    }
}
