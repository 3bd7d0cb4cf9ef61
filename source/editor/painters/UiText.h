#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <type_traits>

// Every text the editor draws, in one place: scripts/subset-font cuts the embedded stand-in
// typeface to the characters of these literals, so a new text belongs here.
namespace tundra::uiText
{

// A u8 literal's character type: char up to C++17, char8_t from C++20.
using Utf8Char = std::remove_const_t<std::remove_reference_t<decltype(u8""[0])>>;

inline juce::String utf8(const Utf8Char* text)
{
    return juce::String::fromUTF8(reinterpret_cast<const char*>(text));
}

inline constexpr const Utf8Char* title = u8"冻原声";
inline constexpr const Utf8Char* subtitle = u8"QUORVANE  ·  人声效果器  ·  0 延迟";
inline constexpr const Utf8Char* dragHint = u8"拖动 / 滚轮调节";
inline constexpr const Utf8Char* fineHint = u8"Shift 细调 · 双击归零";
inline constexpr const Utf8Char* chaziTitle = u8"碴子味儿";
inline constexpr const Utf8Char* shangtouTitle = u8"上头程度";
inline constexpr const Utf8Char* scaleLow = u8"0";
inline constexpr const Utf8Char* scaleHigh = u8"100";
// The value box shows digits and a decimal point.
inline constexpr const Utf8Char* valueCharacters = u8"0123456789.";

// Captions from the lowest value band to the highest.
inline constexpr std::array<const Utf8Char*, 5> chaziCaptions{u8"没味儿", u8"有点意思", u8"内味儿来了",
                                                              u8"嘎嘎纯", u8"纯纯老铁"};
inline constexpr std::array<const Utf8Char*, 5> shangtouCaptions{u8"清醒", u8"微醺", u8"上头了", u8"DNA 动了",
                                                                 u8"急急如律令"};

} // namespace tundra::uiText
