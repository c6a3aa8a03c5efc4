/*
 * Writes values as plain documents through the library's json component. documentOf converts one
 * value and the other functions call it for each item, key and entry, so one that cannot be
 * written ends the whole document.
 */
#include "ValueDocument.h"

#include <vlmKalidor/Json.h>
#include <vlmKalidor/PropertyInfo.h>
#include <vlmKalidor/Value.h>

#include <algorithm>
#include <utility>

using vlmKalidor::PropertyInfo;
using vlmKalidor::Value;
using vlmKalidor::ValueList;

namespace inspect {

Json documentOf(const Value& value)
{
    return vlmKalidor::json::toOrderedJson(value);
}

Json documentOfArray(const PropertyInfo& property, Value& instance)
{
    Json items = Json::array();
    const int count = property.getNumArrayItems(instance);
    for (int i = 0; i < count; ++i)
        items.push_back(documentOf(property.getArrayItem(instance, i)));
    return items;
}

Json documentOfEntries(const PropertyInfo& property, Value& instance)
{
    ValueList keys;
    property.getIndexValueSet(0, instance, keys);
    std::vector<std::pair<Json, Json>> entries;
    for (const Value& key : keys)
    {
        ValueList indices{key};
        entries.emplace_back(documentOf(key), documentOf(property.getIndexedValue(instance, indices)));
    }
    // The shape depends on every key, so all entries are converted first. Keys "a" and "b" give
    // {"a": 1, "b": 2}; a single other key turns the whole into pairs. Without entries the test
    // holds and gives {}.
    const bool keyed = std::all_of(entries.begin(), entries.end(), [](const std::pair<Json, Json>& entry) {
        return entry.first.is_string();
    });
    Json document = keyed ? Json::object() : Json::array();
    for (auto& entry : entries)
    {
        // If two keys are written as the same string, the later entry replaces the earlier.
        if (keyed)
            document[entry.first.get<std::string>()] = std::move(entry.second);
        else
            document.push_back(Json::array({std::move(entry.first), std::move(entry.second)}));
    }
    return document;
}

} // namespace inspect
