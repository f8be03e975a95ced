#pragma once

#include <stdexcept>

namespace engine::tasks {

// Thrown out of an await whose cancellation token was cancelled; unwinds the task.
class TaskCancelled : public std::runtime_error {
public:
    TaskCancelled() : std::runtime_error("task cancelled") {}
};

}  // namespace engine::tasks
