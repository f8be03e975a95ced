#pragma once

namespace gameplay::abilities {

class ICarNitro;

// A participant that drives a car with abilities (the player's car).
class ICar {
public:
    virtual ~ICar() = default;
    // Null when the car has no nitro.
    virtual ICarNitro* Nitro() = 0;
};

}  // namespace gameplay::abilities
