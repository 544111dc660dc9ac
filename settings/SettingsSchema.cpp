// Looking settings up in the table and reading check-box values.
#include "settings/SettingsSchema.h"

#include <cstddef>

namespace {
// The table is indexed by the setting itself.
constexpr bool InSettingOrder() {
    for (std::size_t i = 0; i < kSettings.size(); ++i) {
        if (kSettings[i].setting != static_cast<Setting>(i)) {
            return false;
        }
    }
    return true;
}
static_assert(InSettingOrder());
} // namespace

const SettingEntry& SettingOf(Setting setting) {
    return kSettings[static_cast<std::size_t>(setting)];
}

std::wstring ValueOrDefault(Setting setting, std::wstring stored) {
    if (stored.empty()) {
        stored = SettingOf(setting).emptyValue;
    }
    return stored;
}

StoredFlag FlagFromText(std::wstring_view value) {
    if (value == L"1") {
        return StoredFlag::On;
    }
    if (value == L"0" || value.empty()) {
        return StoredFlag::Off;
    }
    return StoredFlag::Other;
}

std::wstring_view FlagText(bool on) {
    return on ? L"1" : L"0";
}
