#pragma once

// Heap allocations made by this program so far (operator new is replaced in
// AllocationCounter.cpp).
long AllocationCount();
