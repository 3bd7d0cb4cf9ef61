/*
 * Loads, saves, resamples and synthesises audio, with samples and sample rate travelling together
 * in one Audio value. Reading and writing report failure by returning false with a reason in
 * error, while resampling and synthesis return a new Audio and leave their input as it was.
 */
#include "tundravox/AudioFiles.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace tundra::cli
{

bool readAudio(const juce::File& file, Audio& audio, juce::String& error)
{
    if (!file.existsAsFile())
    {
        error = "no such file: " + file.getFullPathName();
        return false;
    }
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader(formats.createReaderFor(file));
    if (reader == nullptr)
    {
        error = "not a supported audio file (WAV or AIFF): " + file.getFullPathName();
        return false;
    }
    // Buffer sizes are int, so this check must come before the casts below. The limit is about
    // 12.4 hours at 48 kHz.
    if (reader->lengthInSamples > std::numeric_limits<int>::max())
    {
        error = "file too long: " + file.getFullPathName();
        return false;
    }
    // From here on the caller's audio is overwritten, so a read that fails below leaves it with
    // the new rate and size.
    audio.sampleRate = reader->sampleRate;
    audio.samples.setSize((int) reader->numChannels, (int) reader->lengthInSamples);
    if (!reader->read(&audio.samples, 0, (int) reader->lengthInSamples, 0, true, true))
    {
        error = "cannot read " + file.getFullPathName();
        return false;
    }
    return true;
}

bool writeWav(const juce::File& file, const Audio& audio, juce::String& error)
{
    // The temporary file is deleted when this object goes out of scope, which also cleans up after
    // the early returns.
    juce::TemporaryFile temporary(file);
    {
        // The inner block closes the writer and its stream before the temporary file takes the
        // target's place; an open file could block the replacement on some systems.
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::OutputStream> stream = temporary.getFile().createOutputStream();
        if (stream == nullptr)
        {
            error = "cannot write beside " + file.getFullPathName();
            return false;
        }
        // 32-bit WAV is written as IEEE float, so nothing is lost to quantisation.
        std::unique_ptr<juce::AudioFormatWriter> writer(wav.createWriterFor(
            stream.get(), audio.sampleRate, (unsigned int) audio.samples.getNumChannels(), 32, {}, 0));
        // A writer that was created owns the stream and will delete it, so ownership is given up
        // here. Without a writer the stream is still ours to free.
        if (writer != nullptr)
            stream.release();
        if (writer == nullptr ||
            !writer->writeFromAudioSampleBuffer(audio.samples, 0, audio.samples.getNumSamples()) ||
            !writer->flush())
        {
            error = "cannot write " + file.getFullPathName();
            return false;
        }
    }
    if (!temporary.overwriteTargetFileWithTemporary())
    {
        error = "cannot replace " + file.getFullPathName();
        return false;
    }
    return true;
}

Audio resampled(const Audio& audio, double newRate)
{
    // Input samples per output sample: 96000 to 48000 Hz gives 2 and half the length. The length
    // is rounded up so that a last partial step is kept. The new rate must be above zero.
    const auto ratio = audio.sampleRate / newRate;
    const auto length = (int) std::ceil(audio.samples.getNumSamples() / ratio);
    Audio result{juce::AudioBuffer<float>(audio.samples.getNumChannels(), length), newRate};
    for (int channel = 0; channel < audio.samples.getNumChannels(); ++channel)
    {
        // The interpolator remembers past samples, so each channel gets a fresh one. The final 0
        // turns wrapping off, which keeps the end of the input from running on into its start.
        juce::WindowedSincInterpolator interpolator;
        interpolator.process(ratio, audio.samples.getReadPointer(channel),
                             result.samples.getWritePointer(channel), length, audio.samples.getNumSamples(),
                             0);
    }
    return result;
}

Audio makeDemoVoice(double sampleRate, int channels, double seconds)
{
    struct Formant
    {
        double frequency, bandwidth, gain;
    };
    // An open "a" vowel.
    const Formant formants[] = {{750.0, 90.0, 1.0}, {1150.0, 110.0, 0.6}, {2800.0, 170.0, 0.25}};

    const auto length = (int) (seconds * sampleRate);
    Audio audio{juce::AudioBuffer<float>(channels, length), sampleRate};
    // Only the first channel is synthesised, so there must be at least one.
    auto* left = audio.samples.getWritePointer(0);

    double phase = 0.0;
    for (int i = 0; i < length; ++i)
    {
        const auto t = i / sampleRate;
        // The pitch climbs in four steps of half a second, 150, 162.5, 175 and 187.5 Hz, then
        // starts over. The second factor is a vibrato of 1.2 % either way, 5.5 times a second.
        const auto pitch = 150.0 * (1.0 + 0.25 * std::floor(std::fmod(t, 2.0) / 0.5) / 3.0) *
                           (1.0 + 0.012 * std::sin(2.0 * juce::MathConstants<double>::pi * 5.5 * t));
        // Phase is summed in cycles because the pitch keeps changing; working it out from time
        // alone would make the wave jump. Dropping whole cycles is harmless, as the harmonics are
        // whole multiples.
        phase += pitch / sampleRate;
        phase -= std::floor(phase);

        double sample = 0.0;
        // Stops short of half the sample rate to avoid aliasing, and at 59 harmonics. With a pitch
        // of 150 Hz, 8000 Hz allows 23 harmonics, while 48000 Hz reaches the cap.
        for (int harmonic = 1; harmonic * pitch < 0.45 * sampleRate && harmonic < 60; ++harmonic)
        {
            const auto frequency = harmonic * pitch;
            // Each formant adds its full gain at its centre and half of it one bandwidth away: the
            // first gives 1.0 at 750 Hz and 0.5 at 840 Hz.
            double weight = 0.0;
            for (const auto& f : formants)
                weight += f.gain / (1.0 + std::pow((frequency - f.frequency) / f.bandwidth, 2.0));
            sample += weight / harmonic * std::sin(2.0 * juce::MathConstants<double>::pi * harmonic * phase);
        }

        // Syllables of 0.5 s with soft attacks and releases.
        const auto syllable = std::fmod(t, 0.5) / 0.5;
        // The arch is over after 10/11 of the syllable, leaving about 45 ms of silence. The pitch
        // steps fall on the syllable borders, so they are not heard as jumps.
        const auto envelope =
            std::sin(juce::MathConstants<double>::pi * juce::jlimit(0.0, 1.0, syllable * 1.1));
        left[i] = (float) (0.35 * envelope * envelope * sample);
    }
    for (int channel = 1; channel < channels; ++channel)
        audio.samples.copyFrom(channel, 0, audio.samples, 0, 0, length);
    return audio;
}

} // namespace tundra::cli
