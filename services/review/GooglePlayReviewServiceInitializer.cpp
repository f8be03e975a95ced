/*
 * Initializing only sets a flag, so calling it again changes nothing.
 */
#include "services/review/GooglePlayReviewServiceInitializer.h"

namespace services::review {

void GooglePlayReviewServiceInitializer::Initialize() { initialized_ = true; }

}  // namespace services::review
