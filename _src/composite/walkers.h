// The walkers of compositewalkers.h, for any depth and rule.
#pragma once

#include "compositetiling.h"
#include "compositewalkers.h"
#include "pointwise.h"
#include "rows.h"

namespace zem {

// A channel, from 1, of the first pixel of an image's region.
template <Sample T>
View viewOfChannel(const ZemImage& image, int channel) {
  constexpr ptrdiff_t kBytes = sizeof(T);
  OwnCrdCYX at;
  ownCalcCrdCYX(&image, image.roi, channel, &at);
  return viewOfBytes(static_cast<T*>(at.data) + at.offset, at.pixelStep * kBytes,
                     at.channelStep * kBytes, at.rowStep * kBytes);
}

template <Sample T>
View viewOfColours(const ZemImage& image) {
  return viewOfChannel<T>(image, firstChannel(image) + 1);
}

// The alpha channel or, without one, the first. A null image gives a view without data.
template <Sample T>
View viewOfAlpha(const ZemImage* image) {
  return image ? viewOfChannel<T>(*image, std::max(image->alphaChannel, 1)) : View{};
}

template <Sample T>
bool isConstantAlpha(int value) {
  return std::in_range<T>(value);
}

// ---- Scaled products ----

// Runs shorter than this go sample by sample here: a mask's runs are often a pixel or two long,
// and the vector builds' line kernels cost more to enter and leave than such a run costs to work.
// The line kernels give the same products.
constexpr ptrdiff_t kShortestLineRun = 16;

template <Sample T>
bool takesLineKernel(const SampleRun<T>& run) {
  return run.contiguous() && run.count >= kShortestLineRun;
}

// A short run's products in a loop that the compiler keeps scalar, where plain code has vectors:
// inlined in the walker, the compiler's vectors for them cost a small image's call a third more
// than plain code, their factor going to the vector unit through a narrower store. Every argument
// but the count travels in a register; the second factor is read `bStride` samples apart, a
// constant's stride being 0.
#ifdef __clang__
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wunknown-attributes"
#endif
template <Sample T>
[[gnu::optimize("no-tree-vectorize", "no-tree-slp-vectorize")]] void scaleShortRun(
    const T* a, ptrdiff_t aStride, const T* b, ptrdiff_t bStride, T* dst, ptrdiff_t dstStride,
    ptrdiff_t count) {
#ifdef __clang__
#pragma clang loop vectorize(disable)
#endif
  for (ptrdiff_t i = 0; i < count; ++i)
    dst[i * dstStride] = scaledProduct(a[i * aStride], b[i * bStride]);
}
#ifdef __clang__
#pragma clang diagnostic pop
#endif

template <Sample T>
void scaleByConstant(const Block& block, T factor) {
  forEachSampleRun<T>(block, [factor](const SampleRun<T>& run) {
    if (kPlainCodeHasVectors && run.count < kShortRun) {
      return scaleShortRun(run.a, run.aStride, &factor, 0, run.dst, run.dstStride, run.count);
    }
    if (!takesLineKernel(run)) {
      return mapRun(run, [factor](T x) { return scaledProduct(x, factor); });
    }
    compositeLines<T>().scaleByConstant(run.a, run.dst, factor, int(run.count));
  });
}

template <Sample T>
void scaleBySamples(const Block& block) {
  forEachSampleRun<T>(block, [](const SampleRun<T>& run) {
    if (kPlainCodeHasVectors && run.count < kShortRun) {
      return scaleShortRun(run.a, run.aStride, run.b, run.bStride, run.dst, run.dstStride,
                           run.count);
    }
    if (!takesLineKernel(run)) return mapRun(run, [](T x, T y) { return scaledProduct(x, y); });
    compositeLines<T>().scale(run.a, run.b, run.dst, int(run.count));
  });
}

template <Sample T>
Block blockOfColours(const ZemImage& a, const ZemImage& b, const ZemImage& dst, Size size,
                     const ZemImage* mask) {
  return {dst.depth,
          size,
          processedChannels(dst),
          viewOfColours<T>(a),
          viewOfColours<T>(b),
          viewOfColours<T>(dst),
          viewOfMask(mask)};
}

template <Sample T>
void multiplyByConstant(const ZemImage& src, ZemImage& dst, int value, Size size,
                        const ZemImage* mask) {
  scaleByConstant(blockOfColours<T>(src, src, dst, size, mask), saturate<T>(value));
}

template <Sample T>
void multiplyImages(const ZemImage& a, const ZemImage& b, ZemImage& dst, Size size,
                    const ZemImage* mask) {
  scaleBySamples<T>(blockOfColours<T>(a, b, dst, size, mask));
}

template <Sample T>
void premultiply(ZemImage& image, int alphaValue, Size size, const ZemImage* mask) {
  const auto rounded = [](T sample, T alpha) {
    return saturateRounded<T>(sample * FloatPath<T>::fraction(alpha));
  };
  Block colours = blockOfColours<T>(image, image, image, size, mask);
  const View alphas = viewOfAlpha<T>(&image);
  if (!isConstantAlpha<T>(alphaValue)) {
    colours.b = alphas;
    colours.b.channelStep = 0;  // every colour meets the same alpha
    return FLOAT_RELEASE ? mapSamples<T>(colours, rounded) : scaleBySamples<T>(colours);
  }

  const auto alpha = static_cast<T>(alphaValue);
  if (FLOAT_RELEASE) {
    mapSamples<T>(colours, [=](T sample) { return rounded(sample, alpha); });
  } else {
    scaleByConstant(colours, alpha);
  }
  if (hasAlpha(image)) {
    mapSamples<T>({image.depth, size, 1, alphas, alphas, alphas, colours.mask},
                  [alpha] { return alpha; });
  }
}

// ---- Compositing ----

// One rectangle to composite. A constant alpha has steps of 0; alphaB and alphaDst may lack data.
struct Composition {
  Block colours;
  View alphaA;
  View alphaB;
  View alphaDst;
  bool premultiplied;
  bool divide;

  bool takesFloatPath() const { return divide || FLOAT_RELEASE != 0; }
};

// The row of a view from pixel (x, y) on, which has no samples if the view has no data.
template <class T>
StridedRow<T> rowOf(const View& view, int x, int y) {
  if (!view.data) return {nullptr};
  return {view.row<T>(y) + x * view.stride<T>(), view.stride<T>()};
}

// A pixel's result alpha is written after its colours, since it may replace a source's alpha.
template <Sample T, class Blend>
void compositeRows(const Composition& job, Blend blend) {
  const Block& block = job.colours;
  for (int y = 0; y < block.size.height; ++y) {
    forEachRun(block.mask.row(y), block.size.width, [&](int x, int length) {
      const auto source = [&](const View& view) { return rowOf<const T>(view, x, y); };
      const AlphaRows<T> alphas{source(job.alphaA), source(job.alphaB)};
      for (int c = 0; c < block.channels; ++c) {
        blendColours(blend, source(block.a.channel(c)), source(block.b.channel(c)), alphas,
                     rowOf<T>(block.dst.channel(c), x, y), length);
      }
      if (job.alphaDst.data) blendAlphas(blend, alphas, rowOf<T>(job.alphaDst, x, y), length);
    });
  }
}

// Any layout, on either path.
template <int kType, Sample T>
void composite(const Composition& job) {
  if (job.takesFloatPath()) {
    compositeRows<T>(job, FloatBlend<kType, T>{job.premultiplied, job.divide});
  } else if (job.premultiplied) {
    compositeRows<T>(job, IntegerBlend<kType, T, true>{});
  } else {
    compositeRows<T>(job, IntegerBlend<kType, T, false>{});
  }
}

// Planes without a mask, on the integer path.
template <Sample T>
void compositePlanes(const Composition& job, int type) {
  const Block& block = job.colours;
  const CompositeLines<T>& lines = compositeLines<T>();
  for (int y = 0; y < block.size.height; ++y) {
    const auto row = [y](const View& view) { return rowOf<T>(view, 0, y).first; };
    for (int c = 0; c < block.channels; ++c) {
      lines.colour[type](row(block.a.channel(c)), row(job.alphaA), row(block.b.channel(c)),
                         row(job.alphaB), row(block.dst.channel(c)), block.size.width,
                         job.premultiplied);
    }
    if (job.alphaDst.data) {
      lines.alpha[type](row(job.alphaA), row(job.alphaB), row(job.alphaDst), block.size.width);
    }
  }
}

// Whether all images have pixels of three colours and alpha, and no other alphas are involved.
template <Sample T>
bool hasOwnAlphasInPixels(const Composition& job) {
  const Block& block = job.colours;
  const auto follows = [](const View& alpha, const View& colours) {
    return alpha.data == colours.channel(3).data && alpha.pixelStep == colours.pixelStep &&
           alpha.rowStep == colours.rowStep;
  };
  return block.channels == 3 && block.isPacked(4, sizeof(T)) && follows(job.alphaA, block.a) &&
         follows(job.alphaB, block.b) && (!job.alphaDst.data || follows(job.alphaDst, block.dst));
}

// Such pixels without a mask, on the integer path.
template <Sample T>
void compositePixels(const Composition& job, int type) {
  const Block& block = job.colours;
  for (int y = 0; y < block.size.height; ++y) {
    compositeLines<T>().pixels(type, block.a.row<T>(y), block.b.row<T>(y), block.dst.row<T>(y),
                               block.size.width, job.premultiplied, job.alphaDst.data != nullptr);
  }
}

template <int kType, Sample T>
void ownAlphaC(const ZemImage* a, const ZemImage* b, ZemImage* dst, int aA, int aB, int premulAlpha,
               int divideMode, Size size, const ZemImage* mask) {
  const T constantA = static_cast<T>(aA), constantB = static_cast<T>(aB);
  const View alphaA = isConstantAlpha<T>(aA) ? viewOfBytes(&constantA, 0, 0, 0) : viewOfAlpha<T>(a);
  const View alphaB = isConstantAlpha<T>(aB) ? viewOfBytes(&constantB, 0, 0, 0) : viewOfAlpha<T>(b);
  composite<kType, T>({blockOfColours<T>(*a, *b, *dst, size, mask), alphaA, alphaB, View{},
                       premulAlpha != 0, divideMode != 0});
}

template <int kType, Sample T>
void ownAlpha(const ZemImage* a, const ZemImage* b, ZemImage* dst, const ZemImage* alphaA,
              const ZemImage* alphaB, ZemImage* alphaDst, int premulAlpha, int divideMode,
              Size size, const ZemImage* mask) {
  const Composition job{blockOfColours<T>(*a, *b, *dst, size, mask),
                        viewOfAlpha<T>(alphaA),
                        viewOfAlpha<T>(alphaB),
                        viewOfAlpha<T>(alphaDst),
                        premulAlpha != 0,
                        divideMode != 0};
  const ZemImage* const images[] = {a, b, dst, alphaA, alphaB, alphaDst};
  const bool planes =
      std::ranges::all_of(images, [](const ZemImage* image) { return !image || isPlanar(*image); });
  const bool inLines = !mask && !job.takesFloatPath();
  if (inLines && PLANE_RELEASE && planes) {
    compositePlanes<T>(job, kType);
  } else if (inLines && compositeLines<T>().pixels && hasOwnAlphasInPixels<T>(job)) {
    compositePixels<T>(job, kType);
  } else {
    composite<kType, T>(job);
  }
}

}  // namespace zem
