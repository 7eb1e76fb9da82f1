@ memmove and memcpy for the handheld: newlib's move four bytes in nearly three instructions; here
@ word-aligned copies and moves down go 32 bytes a load/store-multiple pair. Other moves go byte by byte.
    .syntax unified
    .text
    .arm
    .global memmove
    .type memmove, %function
    .global memcpy
    .type memcpy, %function
@ r0 destination, r1 source, r2 count; returns the destination.
memcpy:
memmove:
    sub     r3, r0, r1
    cmp     r3, r2                @ unsigned: a forward copy is safe unless the destination lies inside the source
    bhs     forward
    add     r1, r1, r2
    add     r3, r0, r2
1:  subs    r2, r2, #1
    ldrbhs  ip, [r1, #-1]!
    strbhs  ip, [r3, #-1]!
    bhs     1b
    bx      lr
forward:
    orr     r3, r0, r1
    tst     r3, #3
    mov     r3, r0
    bne     bytes
    cmp     r2, #32
    blo     words
    push    {r4-r10}
2:  ldm     r1!, {r4-r10, ip}
    stm     r3!, {r4-r10, ip}
    sub     r2, r2, #32
    cmp     r2, #32
    bhs     2b
    pop     {r4-r10}
words:
    subs    r2, r2, #4
    ldrhs   ip, [r1], #4
    strhs   ip, [r3], #4
    bhs     words
    add     r2, r2, #4
bytes:
    subs    r2, r2, #1
    ldrbhs  ip, [r1], #1
    strbhs  ip, [r3], #1
    bhs     bytes
    bx      lr
    .size memmove, .-memmove
    .size memcpy, .-memcpy
