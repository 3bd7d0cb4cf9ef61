#include "measure/Fft.h"

#include <cmath>
#include <utility>

namespace tundra::measure
{

void fft(Spectrum& data, bool inverse)
{
    const auto n = data.size();
    for (size_t i = 1, j = 0; i < n; ++i)
    {
        auto bit = n >> 1;
        for (; (j & bit) != 0; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(data[i], data[j]);
    }

    const auto sign = inverse ? 1.0 : -1.0;
    for (size_t length = 2; length <= n; length <<= 1)
    {
        const auto angle = sign * 2.0 * M_PI / (double) length;
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (size_t start = 0; start < n; start += length)
        {
            std::complex<double> twiddle(1.0, 0.0);
            for (size_t k = 0; k < length / 2; ++k)
            {
                const auto even = data[start + k];
                const auto odd = data[start + k + length / 2] * twiddle;
                data[start + k] = even + odd;
                data[start + k + length / 2] = even - odd;
                twiddle *= step;
            }
        }
    }

    if (inverse)
        for (auto& value : data)
            value /= (double) n;
}

Spectrum analyticSignal(const float* samples, int count)
{
    size_t size = 1;
    while (size < (size_t) count)
        size <<= 1;
    Spectrum data(size);
    for (int i = 0; i < count; ++i)
        data[(size_t) i] = samples[i];

    // Keep DC and Nyquist, double the positive frequencies, drop the negative ones.
    fft(data);
    for (size_t k = 1; k < size / 2; ++k)
        data[k] *= 2.0;
    for (size_t k = size / 2 + 1; k < size; ++k)
        data[k] = 0.0;
    fft(data, true);
    data.resize((size_t) count);
    return data;
}

} // namespace tundra::measure
