// CallStdcall: pushes the arguments right to left, calls, and measures what the callee popped.
// Written in assembly so that no compiler-generated stack adjustment hides a callee that pops the
// wrong number of bytes (a caller-cleans export, or one declared with other arguments).
#include "testhost/plugin.h"

// int __cdecl testhost_CallStdcall(const void* function, const uint32_t* args, int count)
// Returns the bytes left on the stack. EBP frames the call, so the stack is restored from it even
// when the callee popped too much or too little.
asm(R"(
    .text
    .globl _testhost_CallStdcall
    .def _testhost_CallStdcall; .scl 2; .type 32; .endef
_testhost_CallStdcall:
    pushl %ebp
    movl  %esp, %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    movl  8(%ebp), %eax
    movl  12(%ebp), %edi
    movl  16(%ebp), %ecx
1:  testl %ecx, %ecx
    jz    2f
    pushl -4(%edi,%ecx,4)
    decl  %ecx
    jmp   1b
2:  call  *%eax
    leal  -12(%ebp), %eax
    subl  %esp, %eax
    leal  -12(%ebp), %esp
    popl  %edi
    popl  %esi
    popl  %ebx
    popl  %ebp
    ret
)");

extern "C" int __cdecl testhost_CallStdcall(const void* function, const uint32_t* args, int count);

namespace testhost {

int CallStdcall(const void* function, const uint32_t* args, int count) {
  return testhost_CallStdcall(function, args, count);
}

}  // namespace testhost
