// Makes new inputs from the corpus by blind mutation: no coverage feedback steers it, so it finds
// only what random changes near the hand-made inputs reach. Seeded, so a run can be repeated.
#pragma once

#include "Target.h"

#include <cstdint>
#include <vector>

class Mutator {
  public:
    Mutator(std::uint64_t seed, const FuzzTarget& target, std::vector<Bytes> corpus);

    Bytes Next();

  private:
    std::uint64_t Random();
    std::size_t Below(std::size_t bound);
    void Mutate(Bytes& data);
    void ToBoundaryLength(Bytes& data);

    std::uint64_t m_state;
    const FuzzTarget& m_target;
    std::vector<Bytes> m_corpus;
    Bytes m_walk; // the last mutant: mutating it again reaches further than the corpus alone
    int m_walkSteps = 0;
};
