@ Probe for the counting plugin's smoke test: known instruction counts between the markers.
    .text
    .arm
    .global _start
_start:
    bl armbench_frame           @ frame 1 (start-up): this bl and the marker's bx
    mov r4, #100
1:  subs r4, r4, #1
    bne 1b
    bl armbench_frame           @ frame 2: mov, 100 x (subs, bne), bl, bx = 203
    bl armbench_waited
    mov r4, #1000
2:  subs r4, r4, #1
    bne 2b
    bl armbench_frame           @ frame 3, after a wait: 2 + 1 + 2000 + 2 = 2005
    bl armbench_with_music
    bl armbench_mix_begin
    mov r4, #50
3:  subs r4, r4, #1
    bne 3b
    bl armbench_mix_end         @ sound: mov, 100, bl, bx = 103; the first top-up, after 2317 in silence
    bl armbench_aside_begin     @ its bl and bx count; all after, to the end marker's bx, is left out
    mov r4, #500
4:  subs r4, r4, #1
    bne 4b
    bl armbench_aside_end
    bl armbench_fed             @ 2 + 2 after the mix, which was heard
    bl armbench_frame           @ frame 4: 2 + 2 + 103 + 2 + 2 + 2 = 113
    bl armbench_mix_begin
    bl armbench_mix_end         @ 6 after the fed, heard
    bl armbench_silent
    mov r4, #20
5:  subs r4, r4, #1
    bne 5b
    bl armbench_fed             @ 45 after a silent fragment: the longest stretch, but not heard
    bl armbench_frame           @ frame 5: 2 + 2 + 2 + 43 + 2 = 51
    mov r0, #0
    swi 0x900001                @ exit (old ABI)

    .macro marker name
    .global \name
    .type \name, %function
\name:
    bx lr
    .size \name, . - \name
    .endm
    marker armbench_frame
    marker armbench_waited
    marker armbench_with_music
    marker armbench_mix_begin
    marker armbench_mix_end
    marker armbench_silent
    marker armbench_fed
    marker armbench_aside_begin
    marker armbench_aside_end
