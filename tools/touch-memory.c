/* What tools/handheld-memory.sh --self-check runs under qemu-arm, built static for armel: it touches MIB
 * mebibytes of its heap, either as one block (which the C library maps of its own) or in 32 KiB pieces (which
 * come from the brk heap; at most 128 MiB), prints "ready" and waits to be killed, so that the guest's resident size can be
 * read while the memory is held.
 *   touch-memory MIB [block|pieces]          MIB 0 touches nothing */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

enum { kPiece = 32 * 1024, kMostPieces = 4096 };

/* Held where the compiler must assume they are read, so that neither the writes nor the memory go away. */
char* heldBlock;
char* heldPieces[kMostPieces];

/* Every byte is written, so that every page is resident. */
static int touch(long bytes, int inPieces) {
    if (!inPieces) {
        heldBlock = malloc((size_t)bytes);
        if (!heldBlock) return 0;
        memset(heldBlock, 0x5A, (size_t)bytes);
        return 1;
    }
    if (bytes / kPiece > kMostPieces) return 0;
    for (long piece = 0; piece < bytes / kPiece; ++piece) {
        heldPieces[piece] = malloc(kPiece);
        if (!heldPieces[piece]) return 0;
        memset(heldPieces[piece], 0x5A, kPiece);
    }
    return 1;
}

int main(int argc, char** argv) {
    const long mebibytes = argc > 1 ? atol(argv[1]) : -1;
    const int inPieces = argc > 2 && strcmp(argv[2], "pieces") == 0;
    if (mebibytes < 0 || (argc > 2 && !inPieces && strcmp(argv[2], "block") != 0)) {
        fprintf(stderr, "usage: touch-memory MIB [block|pieces]\n");
        return 2;
    }
    if (mebibytes > 0 && !touch(mebibytes << 20, inPieces)) {
        fprintf(stderr, "touch-memory: out of memory\n");
        return 1;
    }
    printf("ready\n");
    fflush(stdout);
    for (;;) pause();
}
