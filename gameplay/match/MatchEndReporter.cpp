/*
 * Collects eliminations during the match and, when the match state reaches MatchResults, logs one
 * line with the result, a hash of the end state and the simulation speed. The hash lets two runs
 * be compared for equal outcomes, so wall time stays out of it. Both clocks start at construction,
 * which makes the moment this object is built the zero point for the logged times.
 */
#include "gameplay/match/MatchEndReporter.h"

#include <cstring>

#include <spdlog/spdlog.h>

#include "engine/scene/GameObject.h"
#include "gameplay/car/BaseCarView.h"

namespace gameplay::match {

namespace {

// FNV-1a over the raw bytes: float bits are exact, so equal runs give equal hashes.
struct Fnv {
    std::uint64_t value = 1469598103934665603ull;
    template <typename T>
    void Add(const T& v) {
        // Takes the object's bytes as they are, so T must be trivially copyable and free of
        // padding. Values that compare equal can still differ here: 0.0f and -0.0f give different
        // hashes.
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &v, sizeof(T));
        for (unsigned char b : bytes) {
            value ^= b;
            value *= 1099511628211ull;
        }
    }
};

}  // namespace

MatchEndReporter::MatchEndReporter(std::shared_ptr<core::state::MatchStateModel> matchState,
                                   std::shared_ptr<core::state::MatchResultModel> matchResult,
                                   std::shared_ptr<core::participants::PlayersModel> players,
                                   std::shared_ptr<core::currency::CurrencyModel> currency,
                                   std::shared_ptr<engine::Clock> clock,
                                   std::shared_ptr<const IMatchEndState> modeState)
    : matchState_(std::move(matchState)),
      matchResult_(std::move(matchResult)),
      players_(std::move(players)),
      currency_(std::move(currency)),
      clock_(std::move(clock)),
      modeState_(std::move(modeState)),
      wallStart_(std::chrono::steady_clock::now()),
      simulatedStart_(clock_->UnscaledTime()) {
    stateChanged_ = matchState_->MatchStateChanged.Connect([this](core::state::MatchState state) {
        if (state == core::state::MatchState::MatchResults) Report();
    });
    died_ = players_->PlayerDied.Connect([this](const core::participants::PlayersModel::ParticipantPtr& dead, int,
                                                std::shared_ptr<const core::state::IDamageSource> source) {
        // Indexed by the numeric value of DamageSourceType, so the order must follow that enum. No
        // source gives "none", a value outside the table "?".
        static constexpr const char* kCauses[] = {"none", "fall", "time-out", "damage"};
        const int cause = source ? static_cast<int>(source->Type()) : 0;
        const auto& all = players_->Players();
        std::size_t index = 0;
        while (index < all.size() && all[index] != dead) ++index;
        // Bots are named by their place in the players list, counted from 0: the third entry dying
        // after 12.5 s with cause 1 is logged as "car 2 at 12.50 s by fall".
        const std::string who = dead->IsBasePlayer() ? std::string("player") : "car " + std::to_string(index);
        eliminations_ += fmt::format("{}{} at {:.2f} s by {}", eliminations_.empty() ? "" : "; ", who,
                                     clock_->UnscaledTime() - simulatedStart_,
                                     cause >= 0 && cause < 4 ? kCauses[cause] : "?");
    });
}

// The order of the Add calls is part of the result, as is the order of the players. Changing
// either, or adding a value, makes new hashes incomparable with earlier ones. The frame count is
// included, so the same outcome one frame later hashes differently.
std::uint64_t MatchEndReporter::ComputeHash() const {
    Fnv fnv;
    fnv.Add(static_cast<int>(matchResult_->Result()));
    fnv.Add(currency_->Reward());
    fnv.Add(clock_->FrameCount());
    for (const auto& participant : players_->Players()) {
        if (engine::scene::GameObject* car = participant->EntityView().Get()) {
            const engine::Vec3 p = car->GetTransform().Position();
            const engine::Quat q = car->GetTransform().Rotation();
            // Components go in one by one, which keeps any padding of the vector types out of the
            // hash.
            fnv.Add(p.x), fnv.Add(p.y), fnv.Add(p.z);
            fnv.Add(q.x), fnv.Add(q.y), fnv.Add(q.z), fnv.Add(q.w);
            if (const auto* view = car->GetComponent<car::BaseCarView>(); view != nullptr && view->IsBuilt()) {
                const engine::Vec3 v = view->World().LinearVelocity(view->Body());
                const engine::Vec3 w = view->World().AngularVelocity(view->Body());
                fnv.Add(v.x), fnv.Add(v.y), fnv.Add(v.z);
                fnv.Add(w.x), fnv.Add(w.y), fnv.Add(w.z);
            }
        }
        // Added even for a participant whose view is gone, so its death still counts.
        fnv.Add(participant->IsAlive());
    }
    if (modeState_) {
        std::vector<float> values;
        modeState_->AppendEndState(values);
        for (float value : values) fnv.Add(value);
    }
    return fnv.value;
}

void MatchEndReporter::Report() {
    // Only the first entry into MatchResults is reported; later ones leave the hash and the log
    // line as they were.
    if (reported_) return;
    reported_ = true;
    hash_ = ComputeHash();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
    const double simulated = clock_->UnscaledTime() - simulatedStart_;
    const char* result = matchResult_->Result() == core::state::MatchResult::Victory ? "victory" : "defeat";
    spdlog::info("Match ended: {}, end-state hash {:016x}, {:.1f} simulated s per wall s, eliminations [{}]", result, hash_,
                 wall > 0.0 ? simulated / wall : 0.0, eliminations_);
}

}  // namespace gameplay::match
