#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

namespace tundra::test
{

// The audio as a 48 kHz WAV file of 32-bit samples, the input the module tests hand the program.
inline void writeWav(const juce::File& file, const juce::AudioBuffer<float>& audio)
{
    auto stream = file.createOutputStream();
    ASSERT_NE(stream, nullptr) << file.getFullPathName();
    std::unique_ptr<juce::AudioFormatWriter> writer(juce::WavAudioFormat().createWriterFor(
        stream.get(), 48000.0, (unsigned int) audio.getNumChannels(), 32, {}, 0));
    ASSERT_NE(writer, nullptr);
    stream.release(); // the writer owns it now
    writer->writeFromAudioSampleBuffer(audio, 0, audio.getNumSamples());
}

// A WAV file's samples, all its channels; empty when it is none.
inline juce::AudioBuffer<float> readWav(const juce::File& file)
{
    std::unique_ptr<juce::AudioFormatReader> reader(
        juce::WavAudioFormat().createReaderFor(file.createInputStream().release(), true));
    if (reader == nullptr)
        return {};
    juce::AudioBuffer<float> audio((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read(&audio, 0, audio.getNumSamples(), 0, true, true);
    return audio;
}

} // namespace tundra::test
