#pragma once

#include <filesystem>
#include <string_view>

namespace engine::store {

// Where a program keeps its user data: `overrideDir` when given (a command-line option),
// else $XDG_DATA_HOME/<appFolder> when XDG_DATA_HOME is an absolute path, else
// $HOME/.local/share/<appFolder>. Without HOME either, the current directory's
// <appFolder>. Nothing is created here.
std::filesystem::path ResolveDataFolder(std::string_view appFolder, const std::filesystem::path& overrideDir = {});

}  // namespace engine::store
