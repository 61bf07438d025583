#pragma once
// Every key the app keeps in the settings store, declared once. Stored keys outlive code names:
// rename a code name freely, never a stored key.
#include <array>
#include <cstddef>
#include <string_view>

enum class SettingType { Bool, Int, Double, Text };

/// How a row reaches the store.
enum class SettingUse {
    Saved,   ///< written by GameManager::saveUserDefaults, in table order
    Marker,  ///< a one-time marker written by the load itself, never by the save
    Config,  ///< configuration with a built-in default; not written
};

/// Code names, in the order of the table below.
enum class Setting {
    MusicOn,
    SoundEffectsOn,
    ShowFacebook,
    DisplayBonusDownload,
    Today,
    LastShareDay,
    TotalShares,
    LargestSingleWin,
    LastWatchedVideo,
    LastWatchedVideoBad,
    Show10Hands,
    ShowUpdate,
    ShowFinger,
    NumberOfCoins,
    FreeCoinsMultiple,
    CoinsBackup,
    HandsDealt,
    DescribedAP,
    DescribedAD,
    DescribedBJ,
    DescribedLIR,
    Described3C,
    Described4C,
    NumberOfGamesPlayed,
    ValueBetweenInterAds,
    AverageBetPerHand,
    AverageBetHands,
    TotalLIR,
    Total3C,
    Total4C,
    TotalBJ,
    TotalRDP,
    TotalASP,
    PendingCredit,
    TodayDate,
    LastShareDate,
    OpenRoundTable,
    OpenRoundWords,
    FirstRun,
    LastWatchedFirstTime,
    AverageUsed,
    AdTestDevices,
    SocialPageURL,
    StorePageURL,
    SharePictureURL,
    Count
};

struct SettingSpec {
    Setting id;
    std::string_view key;  ///< the stored key
    SettingType type;
    SettingUse use;
    double initial;           ///< the value of a new install
    double whenMissing;       ///< what a load takes when the key is absent
    std::string_view text{};  ///< the default of a Text row
};

// clang-format off
inline constexpr std::array<SettingSpec, static_cast<std::size_t>(Setting::Count)> kSettings{{
    {Setting::MusicOn,              "MUSIC_IS_ON",             SettingType::Bool,   SettingUse::Saved,  1,   1},
    {Setting::SoundEffectsOn,       "SOUND_IS_ON",             SettingType::Bool,   SettingUse::Saved,  1,   1},
    {Setting::ShowFacebook,         "SHOW_FB",                 SettingType::Bool,   SettingUse::Saved,  1,   1},
    // A new install stores false, yet an absent key loads as true (kept as the app always did).
    {Setting::DisplayBonusDownload, "DISPLAY_BONUS",           SettingType::Bool,   SettingUse::Saved,  0,   1},
    {Setting::Today,                "TODAY",                   SettingType::Int,    SettingUse::Saved,  0,   0},
    {Setting::LastShareDay,         "LAST_SHARE_DAY",          SettingType::Int,    SettingUse::Saved,  0,   0},
    {Setting::TotalShares,          "TOTAL_SHARES",            SettingType::Int,    SettingUse::Saved,  0,   0},
    {Setting::LargestSingleWin,     "LARGEST_SINGLE",          SettingType::Int,    SettingUse::Saved,  0,   0},
    {Setting::LastWatchedVideo,     "LAST_WATCHED",            SettingType::Double, SettingUse::Saved,  0,   0},
    {Setting::LastWatchedVideoBad,  "LAST_WATCHED_BAD",        SettingType::Double, SettingUse::Saved,  0,   0},
    {Setting::Show10Hands,          "SHOW_10",                 SettingType::Bool,   SettingUse::Saved,  1,   1},
    {Setting::ShowUpdate,           "SHOW_UPDATE",             SettingType::Bool,   SettingUse::Saved,  1,   1},
    {Setting::ShowFinger,           "SHOW_FINGER",             SettingType::Bool,   SettingUse::Saved,  1,   1},
    {Setting::NumberOfCoins,        "NUMBER_OF_COINS",         SettingType::Int,    SettingUse::Saved,  120, 0},
    {Setting::FreeCoinsMultiple,    "DAILY_MULTIPLE",          SettingType::Int,    SettingUse::Saved,  10,  0},
    {Setting::CoinsBackup,          "COINS_BACKUP",            SettingType::Int,    SettingUse::Saved,  100, 0},
    {Setting::HandsDealt,           "HANDS",                   SettingType::Int,    SettingUse::Saved,  0,   0},
    {Setting::DescribedAP,          "DESCRIBED_AP",            SettingType::Bool,   SettingUse::Saved,  1,   1},
    {Setting::DescribedAD,          "DESCRIBED_AD",            SettingType::Bool,   SettingUse::Saved,  1,   1},
    {Setting::DescribedBJ,          "DESCRIBED_BJ",            SettingType::Bool,   SettingUse::Saved,  1,   1},
    {Setting::DescribedLIR,         "DESCRIBED_LIR",           SettingType::Bool,   SettingUse::Saved,  1,   1},
    {Setting::Described3C,          "DESCRIBED_3C",            SettingType::Bool,   SettingUse::Saved,  1,   1},
    {Setting::Described4C,          "DESCRIBED_4C",            SettingType::Bool,   SettingUse::Saved,  1,   1},
    {Setting::NumberOfGamesPlayed,  "GAMES_PLAYED",            SettingType::Int,    SettingUse::Saved,  0,   0},
    {Setting::ValueBetweenInterAds, "VALUE_BETWEEN_INTER_ADS", SettingType::Int,    SettingUse::Saved,  11,  0},
    {Setting::AverageBetPerHand,    "AVERAGE_BET",             SettingType::Int,    SettingUse::Saved,  0,   0},
    {Setting::AverageBetHands,      "AVERAGE_HANDS",           SettingType::Int,    SettingUse::Saved,  0,   0},
    {Setting::TotalLIR,             "TOTAL_LIR",               SettingType::Int,    SettingUse::Saved,  0,   0},
    {Setting::Total3C,              "TOTAL_3C",                SettingType::Int,    SettingUse::Saved,  0,   0},
    {Setting::Total4C,              "TOTAL_4C",                SettingType::Int,    SettingUse::Saved,  0,   0},
    {Setting::TotalBJ,              "TOTAL_BJ",                SettingType::Int,    SettingUse::Saved,  0,   0},
    {Setting::TotalRDP,             "TOTAL_RDP",               SettingType::Int,    SettingUse::Saved,  0,   0},
    {Setting::TotalASP,             "TOTAL_ASP",               SettingType::Int,    SettingUse::Saved,  0,   0},
    // Coins a table has settled but not yet credited (see Coins.h); whole coins stored as a double.
    {Setting::PendingCredit,        "PENDING_CREDIT",          SettingType::Double, SettingUse::Saved,  0,   0},
    // The whole dates (yyyymmdd) beside TODAY and LAST_SHARE_DAY, so the same day of a later month
    // counts as a new day; 0 until a reward is taken with them.
    {Setting::TodayDate,            "TODAY_DATE",              SettingType::Int,    SettingUse::Saved,  0,   0},
    {Setting::LastShareDate,        "LAST_SHARE_DATE",         SettingType::Int,    SettingUse::Saved,  0,   0},
    // A round dealt and not settled (OpenRound.h): its table's scene number (0: none) and the
    // length of its record, whose words are stored under kOpenRoundWordKey followed by 0, 1, ...
    {Setting::OpenRoundTable,       "OPEN_ROUND",              SettingType::Int,    SettingUse::Saved,  0,   0},
    {Setting::OpenRoundWords,       "OPEN_ROUND_WORDS",        SettingType::Int,    SettingUse::Saved,  0,   0},
    {Setting::FirstRun,             "firstRun",                SettingType::Bool,   SettingUse::Marker, 0,   0},
    {Setting::LastWatchedFirstTime, "lastWatchedFirstTime",    SettingType::Bool,   SettingUse::Marker, 0,   0},
    {Setting::AverageUsed,          "averageUsed",             SettingType::Bool,   SettingUse::Marker, 0,   0},
    // The ad network's test-device list: 32 lowercase hex digits. The store holds no text, so this
    // default is what launch registers unless GameManager::setAdTestDevices replaced it.
    {Setting::AdTestDevices,        "AD_TEST_DEVICES",         SettingType::Text,   SettingUse::Config, 0,   0,
     "5c0e2b7d91a4f36e08d2b5a7c41f9e63"},
    // Outgoing links of the coin screens: the maker's social page (the follow reward), the app's
    // store page (the link of the share post) and the picture the share post shows.
    {Setting::SocialPageURL,        "SOCIAL_PAGE_URL",         SettingType::Text,   SettingUse::Config, 0,   0,
     "https://www.facebook.com/quenmoorgames"},
    {Setting::StorePageURL,         "STORE_PAGE_URL",          SettingType::Text,   SettingUse::Config, 0,   0,
     "https://play.google.com/store/apps/details?id=com.quenmoor.vellatra"},
    {Setting::SharePictureURL,      "SHARE_PICTURE_URL",       SettingType::Text,   SettingUse::Config, 0,   0,
     "https://www.facebook.com/quenmoorgames/photos/vellatra_share.png"},
}};
// clang-format on

/// The stored keys of an open round's words: this prefix and the word's index.
inline constexpr std::string_view kOpenRoundWordKey = "OPEN_ROUND_";

/// The row of a code name.
constexpr const SettingSpec& settingSpec(Setting s) { return kSettings[static_cast<std::size_t>(s)]; }
/// The stored key of a code name.
constexpr std::string_view settingKey(Setting s) { return settingSpec(s).key; }

namespace settings_detail {
constexpr bool settingsTableInOrder() {
    for (std::size_t i = 0; i < kSettings.size(); ++i)
        if (static_cast<std::size_t>(kSettings[i].id) != i) return false;
    return true;
}
constexpr bool settingsKeysUnique() {
    for (std::size_t i = 0; i < kSettings.size(); ++i)
        for (std::size_t j = i + 1; j < kSettings.size(); ++j)
            if (kSettings[i].key == kSettings[j].key) return false;
    return true;
}
}  // namespace settings_detail
static_assert(settings_detail::settingsTableInOrder(), "kSettings rows must follow the Setting enumeration");
static_assert(settings_detail::settingsKeysUnique(), "a stored key is declared twice");
