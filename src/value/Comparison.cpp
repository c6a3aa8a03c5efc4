/*
 * Compares two Values through the Comparator of one of their types. The operators build a
 * short-lived PreparedComparison, which picks the comparator and converts at most one operand
 * before the comparator is asked. A conversion that fails raises an exception instead of making
 * the operands unequal. Only equality looks for empty Values first.
 */
#include <vlmKalidor/Comparator.h>
#include <vlmKalidor/Value.h>

namespace vlmKalidor {

Comparator::~Comparator() = default;

namespace {

/// The comparator chosen for two operands, with the operand of the other
/// type converted once and kept alive for every comparator call.
class PreparedComparison
{
public:
    PreparedComparison(const Value& left, const Value& right) : left(&left), right(&right)
    {
        const Comparator* leftComparator = left.getType().getComparator();
        const Comparator* rightComparator = right.getType().getComparator();
        if (leftComparator == nullptr && rightComparator == nullptr)
            throw ComparisonNotPermittedException(left.getType().getExtendedTypeInfo());

        // Not null here, since both being null has thrown. A shared comparator takes both operands
        // as they stand, unconverted.
        if (leftComparator == rightComparator)
        {
            comparator = leftComparator;
        }
        else if (leftComparator != nullptr)
        {
            // The left operand's comparator wins whenever it has one.
            comparator = leftComparator;
            converted = right.convertTo(left.getType());
            this->right = &converted;
        }
        else
        {
            comparator = rightComparator;
            converted = left.convertTo(right.getType());
            this->left = &converted;
        }
    }

    // `left` or `right` may point at this object's own `converted`, so a copy would point into the
    // original.
    PreparedComparison(const PreparedComparison&) = delete;
    PreparedComparison& operator=(const PreparedComparison&) = delete;

    bool equals() const { return comparator->equals(*left, *right); }
    bool lessOrEqual() const { return comparator->lessOrEqual(*left, *right); }

private:
    const Comparator* comparator = nullptr;
    Value converted;
    const Value* left;
    const Value* right;
};

} // namespace

bool Value::operator==(const Value& other) const
{
    // Two empty Values are equal, an empty and a filled one are not; neither case needs a
    // comparator.
    if (isEmpty() || other.isEmpty())
        return isEmpty() && other.isEmpty();
    return PreparedComparison(*this, other).equals();
}

bool Value::operator!=(const Value& other) const
{
    return !(*this == other);
}

bool Value::operator<(const Value& other) const
{
    // One preparation answers both questions, so an operand is converted once. For 3 and 3 this
    // gives true && !true, hence false.
    const PreparedComparison comparison(*this, other);
    return comparison.lessOrEqual() && !comparison.equals();
}

bool Value::operator<=(const Value& other) const
{
    return PreparedComparison(*this, other).lessOrEqual();
}

bool Value::operator>(const Value& other) const
{
    // The operands keep their places: written as `other < *this`, the other side's comparator
    // would win.
    return !(*this <= other);
}

bool Value::operator>=(const Value& other) const
{
    const PreparedComparison comparison(*this, other);
    return !comparison.lessOrEqual() || comparison.equals();
}

} // namespace vlmKalidor
