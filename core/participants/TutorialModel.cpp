/*
 * Maps the tutorial type text to the enum by exact comparison, without trimming or case folding.
 */
#include "core/participants/TutorialModel.h"

namespace core::participants {

TutorialType TutorialTypeFromText(std::string_view text) {
    if (text == "Simple") return TutorialType::Simple;
    if (text == "GameMode") return TutorialType::GameMode;
    return TutorialType::None;
}

}  // namespace core::participants
