/*
 * Checks bake settings before they are used. Validate walks the fields in a fixed order and hands
 * each condition to Require, which throws NavConfigError with the field and its allowed range, so
 * the first failure ends the check and later fields go unreported.
 */
#include "engine/nav/NavBuildSettings.h"

#include <cmath>
#include <string>

#include "engine/nav/NavConfigError.h"

namespace engine::nav {
namespace {

void Require(bool ok, const char* field, const char* range) {
    if (!ok) throw NavConfigError(std::string("NavBuildSettings.") + field + " must be " + range);
}

// Rejects NaN and infinity as well as zero and negative values.
bool Positive(float v) { return std::isfinite(v) && v > 0.0f; }

}  // namespace

void NavBuildSettings::Validate() const {
    Require(Positive(agentRadius), "agentRadius", "> 0");
    Require(Positive(agentHeight), "agentHeight", "> 0");
    // Zero is allowed here, unlike for the sizes above.
    Require(std::isfinite(agentMaxClimb) && agentMaxClimb >= 0.0f, "agentMaxClimb", ">= 0");
    Require(std::isfinite(agentMaxSlope) && agentMaxSlope >= 0.0f && agentMaxSlope < 90.0f, "agentMaxSlope",
            "in 0..90 degrees");
    Require(Positive(cellSize), "cellSize", "> 0");
    Require(Positive(cellHeight), "cellHeight", "> 0");
    // Comes after the cellHeight check because it divides by it. 1.5 / 0.2 = 7.5 cells passes; 0.5
    // / 0.2 = 2.5 throws.
    Require(agentHeight / cellHeight >= 3.0f, "agentHeight", "at least 3 cell heights");
    Require(tileSizeCells >= 16 && tileSizeCells <= 128, "tileSizeCells", "in 16..128");
    Require(std::isfinite(regionMinSize) && regionMinSize >= 0.0f, "regionMinSize", ">= 0");
    Require(std::isfinite(regionMergeSize) && regionMergeSize >= 0.0f, "regionMergeSize", ">= 0");
    Require(std::isfinite(edgeMaxLength) && edgeMaxLength >= 0.0f, "edgeMaxLength", ">= 0");
    Require(std::isfinite(edgeMaxError) && edgeMaxError >= 0.0f, "edgeMaxError", ">= 0");
    // A polygon needs three vertices, and Detour stores at most six.
    Require(maxVertsPerPoly >= 3 && maxVertsPerPoly <= 6, "maxVertsPerPoly", "in 3..6");
    Require(maxObstacles >= 1 && maxObstacles <= 4096, "maxObstacles", "in 1..4096");
    Require(expectedLayersPerTile >= 1 && expectedLayersPerTile <= 32, "expectedLayersPerTile", "in 1..32");
    Require(maxSearchNodes >= 64 && maxSearchNodes <= 65535, "maxSearchNodes", "in 64..65535");
    Require(Positive(queryHalfExtents.x) && Positive(queryHalfExtents.y) && Positive(queryHalfExtents.z),
            "queryHalfExtents", "> 0 on every axis");
}

}  // namespace engine::nav
