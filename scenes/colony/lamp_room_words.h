// Story words of the lamp room (scene 317).
#pragma once
#define STORY_WORDS_FILE "scenes/colony/lamp_room.words"
#include "state/declare_story_words.h"
