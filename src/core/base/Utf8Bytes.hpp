#pragma once

// The rules that work straight from an input's UTF-8 bytes (URL encoders, Chinese conversions,
// character references) read a character with utf8CharacterAt and write kReplacementUtf8 for an
// ill-formed one: both belong to the one input reader.
#include "core/base/InputText.hpp"
