#pragma once

#include <juce_core/juce_core.h>

#include <array>

// Every text the editor draws, in one place: scripts/subset-font cuts the embedded stand-in
// typeface to the characters of these literals, so a new text belongs here.
namespace tundra::uiText
{

inline juce::String utf8(const char* text)
{
    return juce::String::fromUTF8(text);
}

inline constexpr const char* title = u8"冻原声";
inline constexpr const char* subtitle = u8"QUORVANE  ·  人声效果器  ·  0 延迟";
inline constexpr const char* dragHint = u8"拖动 / 滚轮调节";
inline constexpr const char* fineHint = u8"Shift 细调 · 双击归零";
inline constexpr const char* chaziTitle = u8"碴子味儿";
inline constexpr const char* shangtouTitle = u8"上头程度";
inline constexpr const char* scaleLow = u8"0";
inline constexpr const char* scaleHigh = u8"100";
// The value box shows digits and a decimal point.
inline constexpr const char* valueCharacters = u8"0123456789.";

// Captions from the lowest value band to the highest.
inline constexpr std::array<const char*, 5> chaziCaptions{u8"没味儿", u8"有点意思", u8"内味儿来了",
                                                          u8"嘎嘎纯", u8"纯纯老铁"};
inline constexpr std::array<const char*, 5> shangtouCaptions{u8"清醒", u8"微醺", u8"上头了", u8"DNA 动了",
                                                             u8"急急如律令"};

} // namespace tundra::uiText
