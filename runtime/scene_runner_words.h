// Story words of the scene runner (the inventory panel's state words it touches
// on a scene change).
#pragma once
#define STORY_WORDS_FILE "runtime/scene_runner.words"
#include "state/declare_story_words.h"
