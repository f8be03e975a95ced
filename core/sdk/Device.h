#pragma once

namespace core::sdk {

// The device kind. This desktop build is never mobile unless a test or the command line
// asks for the mobile schemes.
class Device {
public:
    explicit Device(bool isMobile = false) : isMobile_(isMobile) {}

    bool IsMobile() const { return isMobile_; }
    void SetIsMobile(bool isMobile) { isMobile_ = isMobile; }

private:
    bool isMobile_;
};

}  // namespace core::sdk
