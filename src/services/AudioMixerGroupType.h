#pragma once

// Stored as int by scenes and callers; the values are part of that contract.
enum class AudioMixerGroupType { Master = 0, BgMusic = 1, SFX = 2 };
