// Room in Box2D's broad-phase buffers; see BroadPhaseReserve.h.
#include "engine/physics/BroadPhaseReserve.h"

#include <cstring>

namespace engine {
namespace {

// NOTE: b2BroadPhase keeps its buffers private and offers no way to size them. An
// explicit instantiation may name private members, so the one below hands out
// pointers to them: the buffers are then swapped for larger ones with the same
// contents, which is all Box2D's own growth does.
struct Members {
    int32* b2BroadPhase::*moveBuffer;
    int32 b2BroadPhase::*moveCapacity;
    int32 b2BroadPhase::*moveCount;
    b2Pair* b2BroadPhase::*pairBuffer;
    int32 b2BroadPhase::*pairCapacity;
    int32 b2BroadPhase::*pairCount;
};

Members& members() {
    static Members m{};
    return m;
}

template <int32* b2BroadPhase::*MoveBuffer, int32 b2BroadPhase::*MoveCapacity,
          int32 b2BroadPhase::*MoveCount, b2Pair* b2BroadPhase::*PairBuffer,
          int32 b2BroadPhase::*PairCapacity, int32 b2BroadPhase::*PairCount>
struct Expose {
    static inline const bool exposed =
        (members() = {MoveBuffer, MoveCapacity, MoveCount, PairBuffer, PairCapacity, PairCount},
         true);
};
template struct Expose<&b2BroadPhase::m_moveBuffer, &b2BroadPhase::m_moveCapacity,
                       &b2BroadPhase::m_moveCount, &b2BroadPhase::m_pairBuffer,
                       &b2BroadPhase::m_pairCapacity, &b2BroadPhase::m_pairCount>;

// Swaps `buffer` for one of `wanted` elements holding the first `count` of the old.
template <typename T>
void grow(T*& buffer, int32& capacity, int32 count, int32 wanted) {
    if (wanted <= capacity) return;
    T* larger = static_cast<T*>(b2Alloc(wanted * int32(sizeof(T))));
    std::memcpy(larger, buffer, size_t(count) * sizeof(T));
    b2Free(buffer);  // Box2D frees its buffers with b2Free: the same allocator
    buffer = larger;
    capacity = wanted;
}

b2BroadPhase& broadPhaseOf(b2World& world) {
    // The contact manager is the world's own, not a constant: the cast only undoes
    // the accessor's const.
    return const_cast<b2ContactManager&>(world.GetContactManager()).m_broadPhase;
}

}  // namespace

void reserveBroadPhase(b2World& world, int moves, int pairs) {
    b2BroadPhase& bp = broadPhaseOf(world);
    const Members& m = members();
    if (!m.moveBuffer) return;  // asked before static initialisation: Box2D grows them itself
    grow(bp.*m.moveBuffer, bp.*m.moveCapacity, bp.*m.moveCount, moves);
    grow(bp.*m.pairBuffer, bp.*m.pairCapacity, bp.*m.pairCount, pairs);
}

BroadPhaseRoom broadPhaseRoom(const b2World& world) {
    const b2BroadPhase& bp = world.GetContactManager().m_broadPhase;
    return {bp.*members().moveCapacity, bp.*members().pairCapacity};
}

}  // namespace engine
