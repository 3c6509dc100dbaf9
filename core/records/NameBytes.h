#pragma once
// Whether a field holds any of a few bytes: the start's passes ask it of
// every student's name ("///", the end marker's "z", "+", a comma) before
// they search for the text itself. A name of 16 to 32 bytes is looked at
// whole in two loads that overlap, not searched once a byte looked for;
// a name that holds one of them is searched as before, so what the passes
// find is the same.

#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kvt {

template <char... kBytes>
bool HoldsAnyOf(std::string_view field) {
#if defined(__SSE2__)
  if (field.size() >= 16 && field.size() <= 32) {
    const __m128i head = _mm_loadu_si128(reinterpret_cast<const __m128i*>(field.data()));
    const __m128i tail = _mm_loadu_si128(reinterpret_cast<const __m128i*>(field.data() + field.size() - 16));
    __m128i hits = _mm_setzero_si128();
    ((hits = _mm_or_si128(hits, _mm_or_si128(_mm_cmpeq_epi8(head, _mm_set1_epi8(kBytes)),
                                             _mm_cmpeq_epi8(tail, _mm_set1_epi8(kBytes))))),
     ...);
    return _mm_movemask_epi8(hits) != 0;
  }
#endif
  return ((field.find(kBytes) != std::string_view::npos) || ...);
}

}  // namespace kvt
