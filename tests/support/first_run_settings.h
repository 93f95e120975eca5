// THEQUIL.INI as a first run writes it at exit: the 22 lines with their default values.
#pragma once

inline constexpr const char* firstRunSettingsLines =
    "AviPath=\n"
    "AviPlayMode=4\n"
    "AviColors=0\n"
    "AviCharDelayMs=20\n"
    "AviSubtitlesOn=1\n"
    "AviInitialSoundReadSamples=22050\n"
    "AviInitialSoundWaitMs=323\n"
    "AviIncrementalReadSamples=-1\n"
    "AviIncrementalReadWaitMs=-10\n"
    "PlayedAvisMask=0\n"
    "MusicVolume=0\n"
    "SoundVolume=0\n"
    "AviVolume=0\n"
    "LastUsedGameSlot=0\n"
    "LastUsedCD=1\n"
    "AutoincrementGameSlot=1\n"
    "FilesGameSlot=0\n"
    "Footsteps=1\n"
    "WalkerDumb=1\n"
    "PlayVideoOnly=0\n"
    "StartWithMenu=1\n"
    "ShowStatusAndIcon=1\n";
