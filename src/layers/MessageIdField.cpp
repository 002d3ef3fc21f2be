/*
 * Reads the value once and takes a long as it is, or a double with its fraction cut off.
 */
#include "layers/MessageIdField.h"

#include <variant>

std::optional<long> MessageIdOf(const moLib::CMoField& field)
{
    const moLib::AttributeValue value = field.GetValue();
    if (const long* id = std::get_if<long>(&value))
        return *id;
    if (const double* id = std::get_if<double>(&value))
        return static_cast<long>(*id);
    return std::nullopt;
}
