/*
 * Holds one table of remote-config keys, each with a kind and a default text, and answers reads
 * from it. The three readers share one pattern: look the name up, take the default from the table,
 * then let the remote value replace it only if it is present and well formed for that reader. A
 * malformed value on the server therefore acts like a missing one. Defaults() turns the same table
 * into a JSON object, so both ways of getting a default agree. The table is constant, and no other
 * state is kept between calls.
 */
#include "services/remoteconfig/FirebaseConstants.h"

#include <cmath>
#include <string>

namespace services::remoteconfig {

namespace {

using Kind = FirebaseConstants::Kind;

// One row for each key: name, kind, default text. Names must be unique, since Find returns the
// first match while Defaults() would keep the last. The text must fit the kind: exactly "true" for
// a Bool that is on, a number std::stod accepts for a Double, a JSON object for a Json. The raw
// strings end only at )json", so the quotes inside need no escapes. The size 12 is repeated in
// Keys(), so a new row changes both; too few rows would leave empty ones at the end. In the reward
// chains 604800.0 seconds is 7 days (7 * 86400).
const std::array<FirebaseConstants::Key, 12> kKeys = {{
    {FirebaseConstants::kNewCarConfigsEnabled, Kind::Bool, "false"},
    {FirebaseConstants::kAdsConfig, Kind::Json, R"json({"InterstitialAdFirstDelay":30.0,"InterstitialAdFirstDelayType":"Time","InterstitialAdDelay":30.0,"InterstitialAdDelayType":"Time","InterstitialAfterRewardDelay":30.0,"InterstitialAfterRewardDelayType":"Time","RewardAdFirstDelay":0.0,"RewardAdFirstDelayType":"Time","RewardAdDelay":0.0,"RewardAdDelayType":"Time"})json"},
    {FirebaseConstants::kCurrencyWinMultiplier, Kind::Double, "1.0"},
    {FirebaseConstants::kCurrencyDefeatMultiplier, Kind::Double, "1.0"},
    {FirebaseConstants::kAdsBannerEnabled, Kind::Bool, "true"},
    {FirebaseConstants::kMenuGameModesSelector, Kind::Json, R"json({"colortiles":{"Priority":0,"IsFree":true,"CurrencyType":"None","Amount":0.0},"hotpotato":{"Priority":1,"IsFree":true,"CurrencyType":"None","Amount":0.0},"deathskip":{"Priority":2,"IsFree":true,"CurrencyType":"None","Amount":0.0},"walltowall":{"Priority":3,"IsFree":true,"CurrencyType":"None","Amount":0.0},"city":{"Priority":4,"IsFree":false,"CurrencyType":"SoftCurrency","Amount":100000.0},"funnel":{"Priority":5,"IsFree":false,"CurrencyType":"SoftCurrency","Amount":5000.0},"downhill0":{"Priority":6,"IsFree":false,"CurrencyType":"SoftCurrency","Amount":15000.0},"HexagonGameMode":{"Priority":7,"IsFree":false,"CurrencyType":"SoftCurrency","Amount":20000.0},"minearena":{"Priority":8,"IsFree":false,"CurrencyType":"SoftCurrency","Amount":25000.0},"cube":{"Priority":9,"IsFree":false,"CurrencyType":"SoftCurrency","Amount":35000.0},"sumo":{"Priority":10,"IsFree":false,"CurrencyType":"SoftCurrency","Amount":40000.0},"hunter":{"Priority":11,"IsFree":false,"CurrencyType":"SoftCurrency","Amount":60000.0}})json"},
    {FirebaseConstants::kPushEnabled, Kind::Bool, "false"},
    {FirebaseConstants::kCarPrices, Kind::Json, R"json({"car_starter":{"CurrencyType":"SoftCurrency","Amount":8000.0},"car_runner":{"CurrencyType":"SoftCurrency","Amount":12000.0},"car_buggy":{"CurrencyType":"SoftCurrency","Amount":20000.0},"car_brute":{"CurrencyType":"HardCurrency","Amount":30.0},"car_rocket":{"CurrencyType":"Gears","Amount":50.0},"car_tank":{"CurrencyType":"None","Amount":0.0}})json"},
    {FirebaseConstants::kTuningPrices, Kind::Json, R"json({"bodyColor":[{"CurrencyType":"SoftCurrency","Amount":1000.0}],"restLength":[{"CurrencyType":"SoftCurrency","Amount":2000.0}],"glassColor":[{"CurrencyType":"SoftCurrency","Amount":1000.0}],"Spoiler_NO":[],"Spoiler_1":[{"CurrencyType":"SoftCurrency","Amount":25000.0},{"CurrencyType":"HardCurrency","Amount":12.0}],"Spoiler_2":[{"CurrencyType":"SoftCurrency","Amount":15000.0},{"CurrencyType":"HardCurrency","Amount":7.0}],"Spoiler_3":[{"CurrencyType":"SoftCurrency","Amount":22000.0},{"CurrencyType":"HardCurrency","Amount":11.0}],"Spoiler_4":[{"CurrencyType":"SoftCurrency","Amount":30000.0},{"CurrencyType":"HardCurrency","Amount":15.0}],"Spoiler_5":[{"CurrencyType":"SoftCurrency","Amount":25000.0},{"CurrencyType":"HardCurrency","Amount":12.0}],"Spoiler_6":[{"CurrencyType":"SoftCurrency","Amount":35000.0},{"CurrencyType":"HardCurrency","Amount":17.0}],"Spoiler_7":[{"CurrencyType":"SoftCurrency","Amount":35000.0},{"CurrencyType":"HardCurrency","Amount":17.0}],"Spoiler_8":[{"CurrencyType":"SoftCurrency","Amount":20000.0},{"CurrencyType":"HardCurrency","Amount":10.0}],"Spoiler_9":[{"CurrencyType":"SoftCurrency","Amount":25000.0},{"CurrencyType":"HardCurrency","Amount":12.0}],"Spoiler_10":[{"CurrencyType":"SoftCurrency","Amount":12000.0},{"CurrencyType":"HardCurrency","Amount":6.0}],"Wheel_19":[{"CurrencyType":"SoftCurrency","Amount":35000.0},{"CurrencyType":"HardCurrency","Amount":17.0}],"Wheel_1":[],"Wheel_2":[{"CurrencyType":"SoftCurrency","Amount":5000.0},{"CurrencyType":"HardCurrency","Amount":3.0}],"Wheel_3":[{"CurrencyType":"SoftCurrency","Amount":10000.0},{"CurrencyType":"HardCurrency","Amount":5.0}],"Wheel_4":[{"CurrencyType":"SoftCurrency","Amount":35000.0},{"CurrencyType":"HardCurrency","Amount":18.0}],"Wheel_5":[{"CurrencyType":"SoftCurrency","Amount":30000.0},{"CurrencyType":"HardCurrency","Amount":15.0}],"Wheel_6":[{"CurrencyType":"SoftCurrency","Amount":10000.0},{"CurrencyType":"HardCurrency","Amount":5.0}],"Wheel_7":[{"CurrencyType":"SoftCurrency","Amount":15000.0},{"CurrencyType":"HardCurrency","Amount":8.0}],"Wheel_8":[{"CurrencyType":"SoftCurrency","Amount":35000.0},{"CurrencyType":"HardCurrency","Amount":18.0}],"Wheel_9":[{"CurrencyType":"SoftCurrency","Amount":35000.0},{"CurrencyType":"HardCurrency","Amount":18.0}],"Wheel_10":[{"CurrencyType":"SoftCurrency","Amount":33000.0},{"CurrencyType":"HardCurrency","Amount":17.0}],"Wheel_11":[{"CurrencyType":"SoftCurrency","Amount":20000.0},{"CurrencyType":"HardCurrency","Amount":10.0}],"Wheel_12":[{"CurrencyType":"SoftCurrency","Amount":25000.0},{"CurrencyType":"HardCurrency","Amount":13.0}],"Wheel_13":[{"CurrencyType":"SoftCurrency","Amount":23000.0},{"CurrencyType":"HardCurrency","Amount":12.0}],"Wheel_14":[{"CurrencyType":"SoftCurrency","Amount":50000.0},{"CurrencyType":"HardCurrency","Amount":25.0}],"Wheel_15":[{"CurrencyType":"SoftCurrency","Amount":15000.0},{"CurrencyType":"HardCurrency","Amount":8.0}],"Wheel_16":[{"CurrencyType":"SoftCurrency","Amount":7000.0},{"CurrencyType":"HardCurrency","Amount":4.0}],"Wheel_17":[{"CurrencyType":"SoftCurrency","Amount":40000.0},{"CurrencyType":"HardCurrency","Amount":20.0}],"Wheel_18":[{"CurrencyType":"SoftCurrency","Amount":8000.0},{"CurrencyType":"HardCurrency","Amount":4.0}],"Wheel_20":[{"CurrencyType":"SoftCurrency","Amount":15000.0},{"CurrencyType":"HardCurrency","Amount":7.0}],"Wheel_21":[{"CurrencyType":"SoftCurrency","Amount":12000.0},{"CurrencyType":"HardCurrency","Amount":6.0}],"Wheel_22":[{"CurrencyType":"SoftCurrency","Amount":28000.0},{"CurrencyType":"HardCurrency","Amount":14.0}],"Wheel_23":[{"CurrencyType":"SoftCurrency","Amount":40000.0},{"CurrencyType":"HardCurrency","Amount":20.0}]})json"},
    {FirebaseConstants::kTutorialConfig, Kind::Json, R"json({"Type":"None","ModeId":"cube","BotCount":10,"RoundCount":5})json"},
    {FirebaseConstants::kDailyRewards, Kind::Json, R"json({"1":[{"CurrencyType":"None","Amount":0.0}],"2":[{"CurrencyType":"None","Amount":0.0}],"3":[{"CurrencyType":"None","Amount":0.0}],"4":[{"CurrencyType":"None","Amount":0.0}],"5":[{"CurrencyType":"None","Amount":0.0}],"6":[{"CurrencyType":"None","Amount":0.0}],"7":[{"CurrencyType":"None","Amount":0.0}],"8":[{"CurrencyType":"None","Amount":0.0}],"9":[{"CurrencyType":"None","Amount":0.0}],"10":[{"CurrencyType":"None","Amount":0.0}],"11":[{"CurrencyType":"None","Amount":0.0}],"12":[{"CurrencyType":"None","Amount":0.0}],"13":[{"CurrencyType":"None","Amount":0.0}],"14":[{"CurrencyType":"None","Amount":0.0}]})json"},
    {FirebaseConstants::kRewardChain, Kind::Json, R"json({"rewardChain0":{"DurationSeconds":604800.0,"ExpirationOnly":false,"RewardPrices":{"chain0_reward0":[{"CurrencyType":"Ad","Amount":1.0}],"chain0_reward1":[{"CurrencyType":"None","Amount":0.0}],"chain0_reward2":[{"CurrencyType":"Ad","Amount":2.0}],"chain0_reward3":[{"CurrencyType":"Ad","Amount":1.0}],"chain0_reward4":[{"CurrencyType":"None","Amount":0.0}],"chain0_reward5":[{"CurrencyType":"Ad","Amount":3.0}],"chain0_reward6":[{"CurrencyType":"None","Amount":0.0}],"chain0_reward7":[{"CurrencyType":"Ad","Amount":3.0}],"chain0_reward8":[{"CurrencyType":"None","Amount":0.0}],"chain0_reward9":[{"CurrencyType":"Ad","Amount":4.0}],"chain0_reward10":[{"CurrencyType":"None","Amount":0.0}],"chain0_reward11":[{"CurrencyType":"Ad","Amount":7.0}]}},"rewardChain1":{"DurationSeconds":604800.0,"ExpirationOnly":false,"RewardPrices":{"chain1_reward0":[{"CurrencyType":"None","Amount":0.0}],"chain1_reward1":[{"CurrencyType":"Ad","Amount":1.0}],"chain1_reward2":[{"CurrencyType":"Ad","Amount":1.0}],"chain1_reward3":[{"CurrencyType":"Ad","Amount":2.0}],"chain1_reward4":[{"CurrencyType":"None","Amount":0.0}],"chain1_reward5":[{"CurrencyType":"Ad","Amount":2.0}],"chain1_reward6":[{"CurrencyType":"None","Amount":0.0}],"chain1_reward7":[{"CurrencyType":"Ad","Amount":3.0}],"chain1_reward8":[{"CurrencyType":"None","Amount":0.0}],"chain1_reward9":[{"CurrencyType":"Ad","Amount":4.0}],"chain1_reward10":[{"CurrencyType":"None","Amount":0.0}],"chain1_reward11":[{"CurrencyType":"Ad","Amount":7.0}]}},"rewardChain2":{"DurationSeconds":604800.0,"ExpirationOnly":false,"RewardPrices":{"chain2_reward0":[{"CurrencyType":"None","Amount":0.0}],"chain2_reward1":[{"CurrencyType":"Ad","Amount":1.0}],"chain2_reward2":[{"CurrencyType":"Ad","Amount":1.0}],"chain2_reward3":[{"CurrencyType":"Ad","Amount":2.0}],"chain2_reward4":[{"CurrencyType":"None","Amount":0.0}],"chain2_reward5":[{"CurrencyType":"Ad","Amount":3.0}],"chain2_reward6":[{"CurrencyType":"None","Amount":0.0}],"chain2_reward7":[{"CurrencyType":"Ad","Amount":3.0}],"chain2_reward8":[{"CurrencyType":"None","Amount":0.0}],"chain2_reward9":[{"CurrencyType":"Ad","Amount":4.0}],"chain2_reward10":[{"CurrencyType":"None","Amount":0.0}],"chain2_reward11":[{"CurrencyType":"Ad","Amount":6.0}]}},"rewardChain3":{"DurationSeconds":604800.0,"ExpirationOnly":false,"RewardPrices":{"chain3_reward0":[{"CurrencyType":"Ad","Amount":1.0}],"chain3_reward1":[{"CurrencyType":"None","Amount":0.0}],"chain3_reward2":[{"CurrencyType":"Ad","Amount":2.0}],"chain3_reward3":[{"CurrencyType":"None","Amount":0.0}],"chain3_reward4":[{"CurrencyType":"Ad","Amount":1.0}],"chain3_reward5":[{"CurrencyType":"Ad","Amount":2.0}],"chain3_reward6":[{"CurrencyType":"None","Amount":0.0}],"chain3_reward7":[{"CurrencyType":"Ad","Amount":3.0}],"chain3_reward8":[{"CurrencyType":"None","Amount":0.0}],"chain3_reward9":[{"CurrencyType":"Ad","Amount":3.0}],"chain3_reward10":[{"CurrencyType":"None","Amount":0.0}],"chain3_reward11":[{"CurrencyType":"Ad","Amount":7.0}]}},"rewardChain4":{"DurationSeconds":604800.0,"ExpirationOnly":false,"RewardPrices":{"chain4_reward0":[{"CurrencyType":"None","Amount":0.0}],"chain4_reward1":[{"CurrencyType":"Ad","Amount":1.0}],"chain4_reward2":[{"CurrencyType":"None","Amount":0.0}],"chain4_reward3":[{"CurrencyType":"Ad","Amount":2.0}],"chain4_reward4":[{"CurrencyType":"None","Amount":0.0}],"chain4_reward5":[{"CurrencyType":"Ad","Amount":3.0}],"chain4_reward6":[{"CurrencyType":"None","Amount":0.0}],"chain4_reward7":[{"CurrencyType":"Ad","Amount":3.0}],"chain4_reward8":[{"CurrencyType":"None","Amount":0.0}],"chain4_reward9":[{"CurrencyType":"Ad","Amount":4.0}],"chain4_reward10":[{"CurrencyType":"None","Amount":0.0}],"chain4_reward11":[{"CurrencyType":"Ad","Amount":7.0}]}},"rewardChain5":{"DurationSeconds":604800.0,"ExpirationOnly":false,"RewardPrices":{"chain5_reward0":[{"CurrencyType":"Ad","Amount":1.0}],"chain5_reward1":[{"CurrencyType":"None","Amount":0.0}],"chain5_reward2":[{"CurrencyType":"Ad","Amount":2.0}],"chain5_reward3":[{"CurrencyType":"Ad","Amount":1.0}],"chain5_reward4":[{"CurrencyType":"None","Amount":0.0}],"chain5_reward5":[{"CurrencyType":"Ad","Amount":3.0}],"chain5_reward6":[{"CurrencyType":"None","Amount":0.0}],"chain5_reward7":[{"CurrencyType":"Ad","Amount":3.0}],"chain5_reward8":[{"CurrencyType":"None","Amount":0.0}],"chain5_reward9":[{"CurrencyType":"Ad","Amount":4.0}],"chain5_reward10":[{"CurrencyType":"None","Amount":0.0}],"chain5_reward11":[{"CurrencyType":"Ad","Amount":6.0}]}},"rewardChain6":{"DurationSeconds":604800.0,"ExpirationOnly":false,"RewardPrices":{"chain6_reward0":[{"CurrencyType":"None","Amount":0.0}],"chain6_reward1":[{"CurrencyType":"Ad","Amount":1.0}],"chain6_reward2":[{"CurrencyType":"Ad","Amount":1.0}],"chain6_reward3":[{"CurrencyType":"Ad","Amount":2.0}],"chain6_reward4":[{"CurrencyType":"None","Amount":0.0}],"chain6_reward5":[{"CurrencyType":"Ad","Amount":3.0}],"chain6_reward6":[{"CurrencyType":"None","Amount":0.0}],"chain6_reward7":[{"CurrencyType":"Ad","Amount":3.0}],"chain6_reward8":[{"CurrencyType":"None","Amount":0.0}],"chain6_reward9":[{"CurrencyType":"Ad","Amount":6.0}],"chain6_reward10":[{"CurrencyType":"None","Amount":0.0}],"chain6_reward11":[{"CurrencyType":"Ad","Amount":6.0}]}},"rewardChain7":{"DurationSeconds":604800.0,"ExpirationOnly":false,"RewardPrices":{"chain7_reward0":[{"CurrencyType":"Ad","Amount":1.0}],"chain7_reward1":[{"CurrencyType":"None","Amount":0.0}],"chain7_reward2":[{"CurrencyType":"Ad","Amount":3.0}],"chain7_reward3":[{"CurrencyType":"Ad","Amount":1.0}],"chain7_reward4":[{"CurrencyType":"None","Amount":0.0}],"chain7_reward5":[{"CurrencyType":"Ad","Amount":4.0}],"chain7_reward6":[{"CurrencyType":"None","Amount":0.0}],"chain7_reward7":[{"CurrencyType":"Ad","Amount":4.0}],"chain7_reward8":[{"CurrencyType":"None","Amount":0.0}],"chain7_reward9":[{"CurrencyType":"Ad","Amount":4.0}],"chain7_reward10":[{"CurrencyType":"None","Amount":0.0}],"chain7_reward11":[{"CurrencyType":"Ad","Amount":8.0}]}}})json"},
}};

}  // namespace

// Returns the table itself, not a copy. It lives until the program ends, so a caller may keep the
// reference.
const std::array<FirebaseConstants::Key, 12>& FirebaseConstants::Keys() { return kKeys; }

// A linear search, enough for 12 rows. The match is exact and case-sensitive. An unknown name
// gives null, which the readers turn into false, 0.0 or "{}".
const FirebaseConstants::Key* FirebaseConstants::Find(std::string_view name) {
    // By reference on purpose: the address returned below must be that of the table row, as a loop
    // copy would be gone after the return.
    for (const Key& key : kKeys) {
        if (key.name == name) return &key;
    }
    return nullptr;
}

// Builds a new object at each call, with one member for each key. Bool and Double defaults become
// a JSON boolean and number, while Json defaults stay text: kTutorialConfig gives a string that
// begins with {"Type":"None", not a nested object. That is the same form ReadJsonText returns.
nlohmann::json FirebaseConstants::Defaults() {
    // Made an object explicitly, because a default-constructed json value is null.
    nlohmann::json defaults = nlohmann::json::object();
    for (const Key& key : kKeys) {
        const std::string name(key.name);
        // There is no default case: a new Kind needs its own case here, or its keys would be left
        // out of the result.
        switch (key.kind) {
            case Kind::Bool:
                // Text other than exactly "true" counts as false, the same rule as the fallback in
                // ReadBool.
                defaults[name] = key.defaultText == "true";
                break;
            case Kind::Double:
                // std::stod throws std::invalid_argument when the text does not begin with a
                // number, so one badly written Double row would make the whole call fail.
                defaults[name] = std::stod(std::string(key.defaultText));
                break;
            case Kind::Json:
                // The std::string makes this a JSON string value; the text is not parsed or
                // checked here.
                defaults[name] = std::string(key.defaultText);
                break;
        }
    }
    return defaults;
}

// Accepts just the two lower-case words from the server. "True", "1" or " true" count as malformed
// and give the default: for kAdsBannerEnabled "1" reads as true, for kPushEnabled it reads as
// false.
bool FirebaseConstants::ReadBool(const platform::IRemoteConfig& remote, std::string_view name) {
    const Key* key = Find(name);
    // An unknown name falls back to false, and so does a key of another kind, as its default text
    // is not "true".
    const bool fallback = key && key->defaultText == "true";
    // Tested before GetString, so a key the remote lacks gets the table's default and not whatever
    // the remote returns for it.
    if (!remote.HasKey(name)) return fallback;
    const std::string text = remote.GetString(name);
    if (text == "true") return true;
    // Needs its own test: a remote "false" has to win over a default of "true", as with
    // kAdsBannerEnabled.
    if (text == "false") return false;
    // Reached with text that is neither word, the empty string included.
    return fallback;
}

// For keys of Kind::Double or names outside the table. The remote text is read as JSON, so "1.5"
// gives 1.5 and "2" gives 2.0, while "1,5", an empty text or a quoted "\"1.5\"" give the default.
// The range is not limited: "0" and "-2" are returned as they are, so a caller that needs a
// positive multiplier must check it.
double FirebaseConstants::ReadDouble(const platform::IRemoteConfig& remote, std::string_view name) {
    const Key* key = Find(name);
    // Evaluated before the remote is asked. With a Bool or Json key std::stod would throw on text
    // such as "false", even if the server had a good number.
    const double fallback = key ? std::stod(std::string(key->defaultText)) : 0.0;
    if (!remote.HasKey(name)) return fallback;
    // The last argument turns exceptions off: malformed text gives a discarded value, which is not
    // a number and so takes the fallback on the next line.
    const nlohmann::json value = nlohmann::json::parse(remote.GetString(name), nullptr, false);
    // True for integers and floats alike, so the server may write 2 or 2.0. Booleans, strings and
    // null are refused.
    if (!value.is_number()) return fallback;
    const double number = value.get<double>();
    // Keeps NaN and infinity from the caller, where they would spread through later arithmetic.
    return std::isfinite(number) ? number : fallback;
}

// Gives the text of a JSON object for the caller to parse. The remote object replaces the default
// as a whole, with no merging: if the server sends {"Type":"None"} for kTutorialConfig, the result
// has no ModeId, BotCount or RoundCount, although the default has them. Callers must handle absent
// fields themselves.
std::string FirebaseConstants::ReadJsonText(const platform::IRemoteConfig& remote, std::string_view name) {
    const Key* key = Find(name);
    // An unknown name gives an empty object, so the caller still gets text that parses. The Json
    // rows of the table are objects too; a Bool or Double key would give its plain default text
    // instead.
    const std::string fallback = key ? std::string(key->defaultText) : std::string("{}");
    if (!remote.HasKey(name)) return fallback;
    const std::string text = remote.GetString(name);
    // Parsed just to test the shape; the parsed value is thrown away after the check.
    const nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    // Returns the server's own text, with its spacing and key order, not a rewritten copy. Valid
    // JSON of another shape, such as [], null or 12, gives the fallback, as does text that does
    // not parse. The names and types of the fields inside the object are not checked.
    return value.is_object() ? text : fallback;
}

}  // namespace services::remoteconfig
