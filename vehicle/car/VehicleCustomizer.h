#pragma once

#include <memory>
#include <vector>

#include "engine/events/Event.h"
#include "engine/math/Color.h"
#include "vehicle/car/ModificationCollection.h"
#include "vehicle/car/Parameter.h"

namespace vehicle {

// Keeps a car's current modification of each kind and offers every applied one to its
// parameters in the order they were added.
class VehicleCustomizer {
public:
    VehicleCustomizer() { parameters_.reserve(16); }
    virtual ~VehicleCustomizer() = default;
    VehicleCustomizer(const VehicleCustomizer&) = delete;
    VehicleCustomizer& operator=(const VehicleCustomizer&) = delete;

    void Add(std::shared_ptr<IParameter> parameter) { parameters_.push_back(std::move(parameter)); }
    void AddRange(const std::vector<std::shared_ptr<IParameter>>& parameters) {
        parameters_.insert(parameters_.end(), parameters.begin(), parameters.end());
    }
    void Remove(const std::shared_ptr<IParameter>& parameter) { std::erase(parameters_, parameter); }

    const ModificationCollection& Modifications() const { return collection_; }

    // With the row's own value (an existing value is replaced by it).
    void Apply(const IModificationConfig& config) { Offer(collection_.Get(config)); }
    void Apply(const IModificationConfig& config, std::shared_ptr<IModificationState> state) {
        Offer(collection_.Get(config, std::move(state)));
    }
    // With a chosen value (garage colour picker and suspension sliders).
    template <typename T>
    void Apply(const ModificationConfig<T>& config, const T& value) {
        Modification<T>& modification = collection_.Get<T>(config);
        modification.State->Value = value;
        Offer(modification);
    }

    engine::Event<IModification&>& ModificationApplied() { return modificationApplied_; }

    virtual engine::Color BodyColor() const = 0;
    virtual void SetBodyColor(const engine::Color& color) = 0;
    virtual engine::Color GlassColor() const = 0;
    virtual void SetGlassColor(const engine::Color& color) = 0;

private:
    // By index, holding each parameter: a handler of ModificationApplied may add or remove
    // parameters while the modification is being offered.
    void Offer(IModification& modification) {
        for (std::size_t i = 0; i < parameters_.size(); ++i) {
            const std::shared_ptr<IParameter> parameter = parameters_[i];
            if (parameter->Apply(modification)) modificationApplied_(modification);
        }
    }

    std::vector<std::shared_ptr<IParameter>> parameters_;
    ModificationCollection collection_;
    engine::Event<IModification&> modificationApplied_;
};

}  // namespace vehicle
