/*
 * Adds up revenue per source and turns amounts into conversion values through three fixed tables.
 * Each public send method saves its new total, picks a row and calls TrySendConversionValue, which
 * checks the time window before SendConversionValue compares the value with the last one stored.
 * Totals, install time and last value live in Save, so they carry over between runs. The three
 * sources share that single last value, so a value from one table holds back lower ones from the
 * others.
 */
#include "services/kalden/ConversionValues.h"

#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>

#include <spdlog/spdlog.h>

#include "services/kalden/Save.h"

namespace kalden {

namespace {

// Bound of the last row in each table, so every finite amount finds a row.
constexpr float kMax = std::numeric_limits<float>::max();

// Bounds rise by 1 cent up to row 30, by 2 cents up to row 40 and by 5 cents up to row 47. Value
// 35 gets (30 + 2 * 5) / 100 = 0.40 and value 47 gets (50 + 5 * 7) / 100 = 0.85.
constexpr std::array<ConversationValuePair, 48> MakeAdTable() {
    std::array<ConversationValuePair, 48> rows{};
    std::size_t r = 0;
    for (int i = 1; i <= 30; ++i) rows[r++] = {i, static_cast<float>(i) / 100.0f};
    for (int i = 31; i <= 40; ++i) rows[r++] = {i, static_cast<float>(30 + 2 * (i - 30)) / 100.0f};
    for (int i = 41; i <= 47; ++i) rows[r++] = {i, static_cast<float>(50 + 5 * (i - 40)) / 100.0f};
    rows[r] = {50, kMax};  // the last row carries 50, not 48
    return rows;
}

constexpr std::array<ConversationValuePair, 48> kAdImpression = MakeAdTable();
constexpr std::array<ConversationValuePair, 5> kIapRevenue{{{51, 2}, {52, 3}, {53, 6}, {54, 15}, {55, kMax}}};
constexpr std::array<ConversationValuePair, 8> kSubscription{
    {{56, 6}, {57, 12}, {58, 18}, {59, 24}, {60, 30}, {61, 36}, {62, 42}, {63, kMax}}};

std::int64_t SystemUtcNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::optional<std::int64_t> ParseUnixSeconds(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    // The whole text must be a number: "12x" stops before the end and is refused, as are empty
    // text and a number too large for 64 bits.
    if (error != std::errc{} || ptr != end || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

ConversionValues::ConversionValues(std::shared_ptr<platform::IAttributionSdk> sdk, UtcNow now)
    : sdk_(std::move(sdk)), now_(now ? std::move(now) : UtcNow(&SystemUtcNow)) {}

std::span<const ConversationValuePair> ConversionValues::ADImpression() { return kAdImpression; }
std::span<const ConversationValuePair> ConversionValues::IapRevenue() { return kIapRevenue; }
std::span<const ConversationValuePair> ConversionValues::Subscription() { return kSubscription; }

int ConversionValues::ValueFor(std::span<const ConversationValuePair> table, float amount) {
    for (const ConversationValuePair& row : table) {
        if (row.UsdRange >= amount) return row.Index;
    }
    return table.empty() ? 0 : table.front().Index;
}

const char* ConversionValues::CoarseGrade(float amount) {
    if (amount > 0.5f) return "high";
    if (amount <= 0.2f) return "low";
    return "medium";
}

// The total is saved before any check on time or value, so revenue still counts when nothing is
// sent for it.
float ConversionValues::GetAndSaveTotalRevenue(float revenue, const char* key) {
    const float total = Save::GetFloat(key, 0.0f) + revenue;
    Save::SetFloat(key, total);
    return total;
}

void ConversionValues::SendAdConversionValue(float revenue) {
    if (!std::isfinite(revenue)) return;
    const float total = GetAndSaveTotalRevenue(revenue, TOTAL_ADS_REVENUE);
    // A total of 0.45 is above row 37 (0.44) and within row 38 (0.46), so 38 goes out with
    // "medium".
    TrySendConversionValue(ValueFor(ADImpression(), total), std::string(CoarseGrade(total)));
}

void ConversionValues::SendIapConversionValue(float revenue) {
    if (!std::isfinite(revenue)) return;
    const float total = GetAndSaveTotalRevenue(revenue, TOTAL_IAP_REVENUE);
    TrySendConversionValue(ValueFor(IapRevenue(), total), std::nullopt);
}

// A payment of 10 gives 57 however much was paid before; the total is only kept.
void ConversionValues::SendSubscriptionConversionValue(float revenue) {
    if (!std::isfinite(revenue)) return;
    GetAndSaveTotalRevenue(revenue, TOTAL_SUB_REVENUE);
    // The single payment picks the row, not the total.
    TrySendConversionValue(ValueFor(Subscription(), revenue), std::nullopt);
}

// The default of -1 is below every table value, so the first send is never held back.
int ConversionValues::LoadConversionValue() { return Save::GetInt(CONVERSATION_VALUE_SAVE_KEY, -1); }
void ConversionValues::SaveConversationValue(int value) { Save::SetInt(CONVERSATION_VALUE_SAVE_KEY, value); }

void ConversionValues::TrySendConversionValue(int value, std::optional<std::string> coarse) {
    const std::int64_t now = now_();
    // The first call fixes the install time; it must be stored before the read below, which would
    // otherwise find nothing to parse.
    if (!Save::HasKey(INSTALL_TIME)) Save::SetString(INSTALL_TIME, std::to_string(now));
    const std::optional<std::int64_t> install = ParseUnixSeconds(Save::GetString(INSTALL_TIME, ""));
    if (!install) {
        // An unreadable time is replaced by the current one and this call sends nothing; the
        // window is then counted from now.
        Save::SetString(INSTALL_TIME, std::to_string(now));
        return;
    }
    constexpr std::int64_t kInterval = static_cast<std::int64_t>(SEND_INTERVAL_HOURS) * 3600;
    // A stored time near the ends of the range must not overflow the window's bounds.
    const std::int64_t windowStart = *install > std::numeric_limits<std::int64_t>::max() - kInterval
                                         ? std::numeric_limits<std::int64_t>::max()
                                         : *install + kInterval;
    const std::int64_t windowEnd = windowStart > std::numeric_limits<std::int64_t>::max() - kInterval
                                       ? std::numeric_limits<std::int64_t>::max()
                                       : windowStart + kInterval;
    // Both ends belong to the quiet window. With an install time of 1000000 it runs from 1086400
    // to 1172800. The ad and IAP totals keep growing meanwhile, so the next send after it reflects
    // them.
    if (now >= windowStart && now <= windowEnd) return;
    SendConversionValue(value, coarse);
}

void ConversionValues::SendConversionValue(int value, const std::optional<std::string>& coarse) {
    // Equal values stop here too: once 52 is stored, another 52 or a 38 is not sent.
    if (LoadConversionValue() >= value) return;
    if (sdk_) {
        if (coarse) sdk_->UpdatePostbackConversionValue(value, *coarse);
        else sdk_->UpdatePostbackConversionValue(value);
    }
    SaveConversationValue(value);
}

}  // namespace kalden
