#ifndef KALIDOR_INSPECT_SUGGESTIONS_H
#define KALIDOR_INSPECT_SUGGESTIONS_H

#include <string>
#include <vector>

namespace inspect {

/// The registered names closest to a misspelt one, closest first, at most
/// three. Letter case does not count, a swap of two neighbouring letters is
/// one edit, and a qualified name also matches by its last part, so that
/// "Circle" finds "geo::Circle". Names too far from `wanted` to be what the
/// user meant are left out, so the result may be empty.
std::vector<std::string> closestNames(const std::string& wanted, const std::vector<std::string>& names);

/// "did you mean `a'?", "did you mean `a' or `b'?", ...; empty for no names.
std::string didYouMean(const std::vector<std::string>& names);

} // namespace inspect

#endif
