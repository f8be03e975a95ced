/*
 * Draws items at random in proportion to their weights by walking running totals. Add and Remove
 * keep each entry's cumulative weight equal to the sum up to and including it, with totalWeight_
 * matching the last one. NextItem draws a number and ItemAt maps it to an entry. Returned
 * references point into the vector, so changing the collection can invalidate them.
 */
#pragma once

#include <optional>
#include <random>
#include <stdexcept>
#include <vector>

namespace vehicle::util {

// Picks items with probability proportional to their weights. The caller supplies the
// generator, so picks are reproducible from a seed.
template <typename T>
class WeightedRandom {
public:
    struct WeightedItem {
        float Weight = 0.0f;
        float CumulativeWeight = 0.0f;
        T Item;
    };

    void Add(T item, float weight) {
        // The negated test also rejects NaN, which would spoil every later running total.
        if (!(weight > 0.0f)) throw std::invalid_argument("Weight must be positive and non-zero");
        totalWeight_ += weight;
        items_.push_back({weight, totalWeight_, std::move(item)});
    }

    bool Remove(const T& item) {
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (!(items_[i].Item == item)) continue;
            items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
            // Totals are summed again from the gap onwards: removing the middle of weights 1, 3, 2
            // restarts at 1 and gives the last entry 3. Just the first equal item is removed.
            totalWeight_ = i == 0 ? 0.0f : items_[i - 1].CumulativeWeight;
            for (std::size_t j = i; j < items_.size(); ++j) {
                totalWeight_ += items_[j].Weight;
                items_[j].CumulativeWeight = totalWeight_;
            }
            if (items_.empty()) totalWeight_ = 0.0f;
            return true;
        }
        return false;
    }

    void Clear() {
        items_.clear();
        totalWeight_ = 0.0f;
    }
    std::size_t Count() const { return items_.size(); }
    float TotalWeight() const { return totalWeight_; }

    // unitRandom in [0, 1).
    const T& ItemAt(float unitRandom) const {
        if (items_.empty()) throw std::logic_error("Failed to select a weighted item.");
        if (items_.size() == 1) return items_.front().Item;
        const float target = unitRandom * totalWeight_;
        for (const WeightedItem& entry : items_) {
            // With weights 1 and 3, 0.2 gives target 0.8 and the first item; 0.25 gives exactly 1
            // and, by the strict comparison, the second.
            if (target < entry.CumulativeWeight) return entry.Item;
        }
        throw std::logic_error("Failed to select a weighted item.");
    }

    template <typename Generator>
    const T& NextItem(Generator& generator) const {
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        // With one item or none the generator is not advanced, which matters for sequences
        // reproduced from a seed.
        return ItemAt(items_.size() <= 1 ? 0.0f : unit(generator));
    }

private:
    std::vector<WeightedItem> items_;
    float totalWeight_ = 0.0f;
};

}  // namespace vehicle::util
