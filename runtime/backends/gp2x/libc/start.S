@ Process entry for the handheld: the kernel leaves argc, argv and envp on the stack.
    .text
    .arm
    .global _start
_start:
    mov fp, #0
    mov r0, sp
    bl gp2xStart
1:  b 1b
