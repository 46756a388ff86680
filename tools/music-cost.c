/* Plays one music file through SDL_mixer as fast as the CPU allows, to count what decoding and mixing it
 * costs: SDL's "disk" audio driver writes the mixed sound to a file (here /dev/null) with no pause between
 * buffers, so the run's instructions, less those of a run without music, are the track's.
 *   SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null SDL_DISKAUDIODELAY=0 music-cost FILE|- RATE CHANNELS
 * "-" opens the mixer and plays nothing (the baseline). tools/music-cost.sh runs it under qemu-arm.
 */
#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char** argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: %s FILE|- RATE CHANNELS\n", argv[0]);
        return 2;
    }
    if (SDL_Init(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(atoi(argv[2]), AUDIO_S16SYS, atoi(argv[3]), 4096) != 0) {
        fprintf(stderr, "cannot open the mixer: %s\n", SDL_GetError());
        return 1;
    }
    int status = 0;
    if (strcmp(argv[1], "-") != 0) {
        Mix_Music* music = Mix_LoadMUS(argv[1]);
        if (music && Mix_PlayMusic(music, 1) == 0) {
            while (Mix_PlayingMusic()) SDL_Delay(20);
        } else {
            fprintf(stderr, "cannot play %s: %s\n", argv[1], Mix_GetError());
            status = 1;
        }
        if (music) Mix_FreeMusic(music);
    }
    Mix_CloseAudio();
    SDL_Quit();
    return status;
}
