#include <vlmKalidor/Value.h>

#include <utility>

namespace vlmKalidor {

Value::Instance_base::~Instance_base() = default;

Value::Instance_box_base::Instance_box_base()
    : valueInstance(nullptr), referenceInstance(nullptr), constReferenceInstance(nullptr)
{
}

Value::Instance_box_base::~Instance_box_base()
{
    delete valueInstance;
    delete referenceInstance;
    delete constReferenceInstance;
}

const Type* Value::Instance_box_base::heldPointeeType() const
{
    return nullptr;
}

Value::Instance_base* Value::Instance_box_base::findInstance(const std::type_info& instanceClass) const
{
    for (Instance_base* view : {valueInstance, referenceInstance, constReferenceInstance})
    {
        if (view != nullptr && typeid(*view) == instanceClass)
            return view;
    }
    return nullptr;
}

Value::Value() : box(nullptr), type(&Reflection::type_void()), pointeeType(nullptr) {}

Value::Value(const Value& other)
    : box(other.box != nullptr ? other.box->duplicate() : nullptr), type(other.type), pointeeType(other.pointeeType)
{
}

Value::Value(void* pointer) : Value(AdoptBox(), new Instance_box<void*>(pointer, pointer == nullptr))
{
    type = &box->heldType();
}

Value::Value(const void* pointer) : Value(AdoptBox(), new Instance_box<const void*>(pointer, pointer == nullptr))
{
    type = &box->heldType();
}

Value::~Value()
{
    delete box;
}

Value& Value::operator=(const Value& other)
{
    // The copy comes first, so self-assignment and a failing copy both keep
    // the current content.
    Instance_box_base* copy = other.box != nullptr ? other.box->duplicate() : nullptr;
    delete box;
    box = copy;
    type = other.type;
    pointeeType = other.pointeeType;
    return *this;
}

void Value::swap(Value& other)
{
    std::swap(box, other.box);
    std::swap(type, other.type);
    std::swap(pointeeType, other.pointeeType);
}

const Type& Value::getType() const
{
    return *type;
}

const Type& Value::getInstanceType() const
{
    return pointeeType != nullptr ? *pointeeType : *type;
}

bool Value::isTypedPointer() const
{
    return pointeeType != nullptr;
}

bool Value::isEmpty() const
{
    return box == nullptr;
}

bool Value::isNullPointer() const
{
    check_empty();
    return box->holdsNullPointer();
}

void Value::check_empty() const
{
    if (box == nullptr || type == nullptr)
        throw EmptyValueException();
}

} // namespace vlmKalidor
