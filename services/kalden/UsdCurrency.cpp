/*
 * Fetches a table of exchange rates and converts amounts to dollars with it. Initialize resets the
 * shared state, keeps the https addresses and starts LoadRates, which asks them in turn and hands
 * the first successful body to ParseRate. A streaming JSON handler turns units per dollar into
 * dollars per unit and stores them under lower-case codes, which GetFrom looks up. Until an answer
 * has arrived the table is empty and conversions give 0.
 */
#include "services/kalden/UsdCurrency.h"

#include <cctype>
#include <cmath>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "engine/net/IWebClient.h"
#include "engine/net/WebAwaiter.h"
#include "engine/tasks/TaskCancelled.h"
#include "engine/tasks/TaskScheduler.h"

namespace kalden {

namespace {

struct RatesState {
    // Shared with the running fetch. Reset puts a new map here, so an old fetch that still writes
    // fills only its own abandoned map.
    std::shared_ptr<UsdCurrency::RateMap> rates = std::make_shared<UsdCurrency::RateMap>();
    std::vector<std::string> uris;
    engine::tasks::CancellationSource cancel;
};

RatesState& S() {
    static RatesState state;
    return state;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF, which a plain char can hold.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool IsHttps(const std::string& uri) {
    constexpr std::string_view kScheme = "https://";
    return uri.size() > kScheme.size() && Lower(uri.substr(0, kScheme.size())) == kScheme;
}

// Reads the members of the body without building it: numbers under a key at the top level
// or one object down are the candidates; nothing else is kept.
class RateSax final : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit RateSax(UsdCurrency::RateMap& rates) : rates_(rates) {}

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t value) override { return Number(static_cast<double>(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Number(static_cast<double>(value)); }
    bool number_float(number_float_t value, const string_t&) override { return Number(value); }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override {
        // One entry per open container, true for an object and false for an array. The size gives
        // the depth and the last entry tells whether a number belongs to a key.
        containers_.push_back(true);
        return true;
    }
    bool key(string_t& key) override {
        // One field is enough at any depth, because inside an object each value comes straight
        // after its own key. Inside an array it is stale, which is why Number looks at the
        // container.
        key_ = key;
        return true;
    }
    bool end_object() override {
        containers_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override {
        containers_.push_back(false);
        return true;
    }
    bool end_array() override {
        containers_.pop_back();
        return true;
    }
    // Returning false stops the parser and becomes the result of ParseRate; the other callbacks
    // return true, so a skipped value never ends the parse.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    bool Number(double unitsPerDollar) {
        // In {"rates":{"EUR":0.8}} the number is two objects deep and is stored as "eur" with 1 /
        // 0.8 = 1.25. One object deeper, or inside an array, it is skipped.
        if (containers_.empty() || containers_.size() > 2 || !containers_.back()) return true;
        // Written as a negated comparison so that NaN is refused together with zero and negative
        // numbers.
        if (!(unitsPerDollar > 0.0) || !std::isfinite(unitsPerDollar)) return true;
        const float rate = static_cast<float>(1.0 / unitsPerDollar);
        // The reciprocal can leave the range of a float even when the input was fine: 1e50 units
        // give 1e-50, which becomes 0 and is skipped.
        if (!(rate > 0.0f) || !std::isfinite(rate)) return true;
        rates_.emplace(Lower(key_), rate);  // an earlier entry of the same code stays
        return true;
    }

    UsdCurrency::RateMap& rates_;
    std::vector<bool> containers_;
    std::string key_;
};

}  // namespace

// True means the body was well-formed JSON, not that it held a rate; the map may be unchanged.
bool UsdCurrency::ParseRate(std::string_view body, RateMap& rates) {
    RateSax sax(rates);
    try {
        return nlohmann::json::sax_parse(body.begin(), body.end(), &sax);
    } catch (const std::exception& e) {
        spdlog::warn("[UsdCurrency] the rate feed's answer is not JSON: {}", e.what());
        return false;
    }
}

void UsdCurrency::Initialize(const std::vector<std::string>& uris, std::shared_ptr<engine::net::IWebClient> web,
                             engine::tasks::TaskScheduler* scheduler) {
    Reset();
    RatesState& s = S();
    for (const std::string& uri : uris) {
        if (IsHttps(uri)) s.uris.push_back(uri);
        else spdlog::warn("[UsdCurrency] rate addresses must be https; one is skipped");
    }
    if (s.uris.empty() || !web || !scheduler) return;
    // The map exists before the first request goes out; the answers land in it.
    scheduler->Start(LoadRates(s.uris, std::move(web), scheduler, s.rates, s.cancel.Token()), "usd rates");
}

void UsdCurrency::Reset() {
    RatesState& s = S();
    // The old fetch is cancelled before its source is replaced, as no one could reach it
    // afterwards. The new source gives the next fetch a token that is not cancelled yet.
    s.cancel.Cancel();
    s.cancel = engine::tasks::CancellationSource{};
    s.rates = std::make_shared<RateMap>();
    s.uris.clear();
}

float UsdCurrency::GetFrom(float value, std::string_view isoCode) {
    const RateMap& rates = *S().rates;
    auto it = rates.find(Lower(isoCode));
    // With "eur" at 1.25, GetFrom(8, "EUR") gives 10. A result of 0 for a non-zero value usually
    // means that the code has no rate.
    return it == rates.end() ? 0.0f : value * it->second;
}

// The reference is valid until the next Reset or Initialize, which replace the map, so callers
// should not keep it.
const UsdCurrency::RateMap& UsdCurrency::UsdConversionRate() { return *S().rates; }
const std::vector<std::string>& UsdCurrency::UsdRateUris() { return S().uris; }

// The addresses, the client and the map are taken by value because the coroutine runs on after
// Initialize has returned and Reset may have cleared the originals. The scheduler is a plain
// pointer and must outlive the task.
engine::tasks::Task<void> UsdCurrency::LoadRates(std::vector<std::string> uris,
                                                 std::shared_ptr<engine::net::IWebClient> web,
                                                 engine::tasks::TaskScheduler* scheduler,
                                                 std::shared_ptr<RateMap> rates,
                                                 engine::tasks::CancellationToken token) {
    // Cancelling during a request or a delay surfaces as TaskCancelled, which is caught below so
    // that the task ends quietly.
    try {
        while (!token.IsCancelled()) {
            for (const std::string& uri : uris) {
                engine::net::WebRequest request;
                request.method = engine::net::WebMethod::Get;
                request.url = uri;
                request.timeoutSeconds = kRequestTimeoutSeconds;
                request.maxBodyBytes = kMaxBodyBytes;
                const engine::net::WebResponse response = co_await engine::net::WebAwaiter(*web, request, token);
                // A failed request moves on to the next address at once; the wait comes only after
                // the whole list has failed.
                if (!response.Succeeded()) continue;
                ParseRate(response.body, *rates);
                co_return;
            }
            spdlog::info("[UsdCurrency] no rate address answered; trying again in {} s", RETRY_TIME);
            // Unscaled time keeps the retry going while game time is stopped. With two addresses
            // that both run into the 10 s timeout, the next round starts about 20 + 30 = 50 s
            // after this one began.
            co_await scheduler->Delay(RETRY_TIME, engine::tasks::TimeKind::Unscaled, token);
        }
    } catch (const engine::tasks::TaskCancelled&) {
    }
}

}  // namespace kalden
