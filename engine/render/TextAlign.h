/*
 * Three horizontal alignments for drawn text; WorldText starts out with Center.
 */
#pragma once
namespace engine {
enum class TextAlign { Left, Center, Right };
}
