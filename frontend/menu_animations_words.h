// Story words of the menu's background animations (the extras and options screens
// step them too).
#pragma once
#define STORY_WORDS_FILE "frontend/menu_animations.words"
#include "state/declare_story_words.h"
