// Every key of the settings file in one table: its name, the form of its value and the value an
// empty one stands for (a missing key reads the same as an empty value).
#pragma once

#include <array>
#include <string>
#include <string_view>

enum class Setting {
    Left,
    Top,
    HotRegion,
    HotRegionOben,
    HotRegionUnten,
    HotRegionLinks,
    HotRegionRechts,
    Transparenz,
    Delete,
    Register,
    ContextMenue,
    Minimiert,
    Autostart,
    Sprache,
    Pfad,
};

enum class SettingForm {
    Flag,   // check-box form: "1" on, "0" off
    Number, // decimal digits
    Text,
};

struct SettingEntry {
    Setting setting;
    std::wstring_view key;
    SettingForm form;
    std::wstring_view emptyValue; // what the readers take an empty value for
};

inline constexpr std::array<SettingEntry, 15> kSettings = {{
    {Setting::Left, L"Left", SettingForm::Number, L"0"},
    {Setting::Top, L"Top", SettingForm::Number, L"0"},
    {Setting::HotRegion, L"HotRegion", SettingForm::Flag, L"0"},
    {Setting::HotRegionOben, L"HotRegion Oben", SettingForm::Flag, L"0"},
    {Setting::HotRegionUnten, L"HotRegion Unten", SettingForm::Flag, L"0"},
    {Setting::HotRegionLinks, L"HotRegion Links", SettingForm::Flag, L"0"},
    {Setting::HotRegionRechts, L"HotRegion Rechts", SettingForm::Flag, L"0"},
    // Only written when found empty; the drop zone then stays as it is, fully opaque.
    {Setting::Transparenz, L"Transparenz", SettingForm::Number, L"255"},
    {Setting::Delete, L"Delete", SettingForm::Flag, L"0"},
    {Setting::Register, L"Register", SettingForm::Flag, L"0"},
    {Setting::ContextMenue, L"ContextMenue", SettingForm::Flag, L"0"},
    {Setting::Minimiert, L"Minimiert", SettingForm::Flag, L"0"},
    {Setting::Autostart, L"Autostart", SettingForm::Flag, L"0"},
    // No language configured: the start-up shows the language chooser.
    {Setting::Sprache, L"Sprache", SettingForm::Text, L""},
    // "1" relative favourites, "0" full paths.
    {Setting::Pfad, L"Pfad", SettingForm::Text, L"0"},
}};

const SettingEntry& SettingOf(Setting setting);

// A check-box value as read: "1" is On, "0" (also an empty value) is Off, and any other text (a
// hand-edited file) is Other. Readers differ only on Other: those that test for "1" take it as off,
// those that test for "0" take it as on, so a reader that keeps the value keeps all three.
enum class StoredFlag { Off, On, Other };

// The stored text, an empty one replaced by the setting's empty value.
std::wstring ValueOrDefault(Setting setting, std::wstring stored);

StoredFlag FlagFromText(std::wstring_view value);

// The text a check box's state is written as.
std::wstring_view FlagText(bool on);
