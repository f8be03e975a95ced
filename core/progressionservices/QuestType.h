#pragma once

#include <string_view>

namespace core::progressionservices {

enum class QuestType { None = 0, Soft = 1, Hard = 2 };

// The "quest_type" analytics text: the member name in lower case.
constexpr std::string_view ToAnalyticString(QuestType type) {
    switch (type) {
        case QuestType::Soft: return "soft";
        case QuestType::Hard: return "hard";
        case QuestType::None: break;
    }
    return "none";
}

}  // namespace core::progressionservices
