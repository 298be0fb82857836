#pragma once
// Eigen's SSE code includes the MMX header beside the SSE2 ones but uses none
// of it; WebAssembly has no MMX and the compiler's own header refuses to be
// included there. This empty one stands in for it in the web build.
