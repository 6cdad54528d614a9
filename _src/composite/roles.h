// The messages that name an image by the part it plays in a compositing call.
#pragma once

namespace zem::roles {

// A role has only the messages of the checks that are made on it.
struct Role {
  // Every field has a default, so a role below sets just the messages it needs. Designated
  // initializers must follow the order of declaration here, so a new field goes at the matching
  // place in each role.
  const char* null = "";
  // Channels count from 1 and an alphaChannel of 0 means no alpha: of 4 channels, alpha at 4 or 0
  // is accepted and alpha at 2 gives this message.
  const char* alphaNotLast = "";
  const char* noAlpha = "";
  // Reads roi->coi without testing roi, so the condition has a meaning only for an image with a
  // region.
  const char* alphaOfInterest = "";

  // Its only channel is alpha, and is not selected.
  const char* onlyAlphaNoRegion = "";
  // Assumes a region, whose absence is the message before. An alphaChannel of 1 means alpha alone
  // only once alphaNotLast is ruled out, since the last channel is then also the first.
  const char* onlyAlphaNoCoi = "";

  // The destination and the in-place image are held to 8 or 16 bits, and the other roles to the
  // destination's depth, which gives them the same limit.
  const char* depth = "";

  // Its channels against the destination's: with a channel of interest here, there, or in neither.
  const char* dstNotSingle = "";
  // For a channel of interest in the destination only: the right side of the inequality is then 1,
  // so this image must have one colour channel. Grey with alpha passes, 2 - 1 = 1; three colours
  // without alpha do not, 3 - 0 = 3.
  const char* notSingle = "";
  // Alpha is left out on both sides, so four channels with alpha match three without: 4 - 1 = 3 -
  // 0.
  const char* channels = "";

  // Only one of it and the destination has a channel of interest.
  const char* noRegion = "";
  const char* noCoi = "";
  const char* dstNoRegion = "";
  const char* dstNoCoi = "";
};

constexpr Role kDst{
    .null = "dstImage==0",
    .alphaNotLast =
        "dstImage->alphaChannel > 0 && "
        "dstImage->alphaChannel != dstImage->nChannels",
    .alphaOfInterest =
        "dstImage->alphaChannel > 0 && "
        "dstImage->roi->coi == dstImage->alphaChannel",
    .onlyAlphaNoRegion = "dstImage->alphaChannel == 1 && dstImage->roi == 0",
    .onlyAlphaNoCoi = "dstImage->alphaChannel == 1 && dstImage->roi->coi != 1",
    .depth = "dstImage->depth != 8 && dstImage->depth != 16",
};

constexpr Role kSrc{
    .null = "srcImage==0",
    .alphaNotLast =
        "srcImage->alphaChannel > 0 && "
        "srcImage->alphaChannel != srcImage->nChannels",
    .onlyAlphaNoRegion = "srcImage->alphaChannel == 1 && srcImage->roi == 0",
    .onlyAlphaNoCoi = "srcImage->alphaChannel == 1 && srcImage->roi->coi != 1",
    .depth = "srcImage->depth != dstImage->depth",
    .dstNotSingle =
        "(dstImage->nChannels - (dstImage->alphaChannel != 0)) != "
        "(srcImage->roi->coi > 0)",
    .notSingle =
        "(srcImage->nChannels - (srcImage->alphaChannel != 0)) != "
        "(dstImage->roi->coi > 0)",
    .channels =
        "(srcImage->nChannels - (srcImage->alphaChannel != 0)) != "
        "(dstImage->nChannels - (dstImage->alphaChannel != 0))",
};

constexpr Role kSrcA{
    .null = "srcImageA==0",
    .alphaNotLast =
        "srcImageA->alphaChannel > 0 && "
        "srcImageA->alphaChannel != srcImageA->nChannels",
    .noAlpha = "srcImageA->alphaChannel < 1",
    .alphaOfInterest =
        "srcImageA->alphaChannel > 0 && "
        "srcImageA->roi->coi == srcImageA->alphaChannel",
    .onlyAlphaNoRegion = "srcImageA->alphaChannel == 1 && srcImageA->roi == 0",
    .onlyAlphaNoCoi = "srcImageA->alphaChannel == 1 && srcImageA->roi->coi != 1",
    .depth = "srcImageA->depth != dstImage->depth",
    .dstNotSingle =
        "(dstImage->nChannels - (dstImage->alphaChannel != 0)) != "
        "(srcImageA->roi->coi > 0)",
    .notSingle =
        "(srcImageA->nChannels - (srcImageA->alphaChannel != 0)) != "
        "(dstImage->roi->coi > 0)",
    .channels =
        "(srcImageA->nChannels - (srcImageA->alphaChannel != 0)) != "
        "(dstImage->nChannels - (dstImage->alphaChannel != 0))",
    .noRegion = "dstImage->roi->coi > 0 && srcImageA->roi == 0",
    .noCoi = "dstImage->roi->coi > 0 && srcImageA->roi->coi == 0",
    .dstNoRegion = "srcImageA->roi->coi > 0 && dstImage->roi == 0",
    .dstNoCoi = "srcImageA->roi->coi > 0 && dstImage->roi->coi == 0",
};

// Sets the same messages as kSrcA, differing just in the image named, so a change to one belongs
// in both.
constexpr Role kSrcB{
    .null = "srcImageB==0",
    .alphaNotLast =
        "srcImageB->alphaChannel > 0 && "
        "srcImageB->alphaChannel != srcImageB->nChannels",
    .noAlpha = "srcImageB->alphaChannel < 1",
    .alphaOfInterest =
        "srcImageB->alphaChannel > 0 && "
        "srcImageB->roi->coi == srcImageB->alphaChannel",
    .onlyAlphaNoRegion = "srcImageB->alphaChannel == 1 && srcImageB->roi == 0",
    .onlyAlphaNoCoi = "srcImageB->alphaChannel == 1 && srcImageB->roi->coi != 1",
    .depth = "srcImageB->depth != dstImage->depth",
    .dstNotSingle =
        "(dstImage->nChannels - (dstImage->alphaChannel != 0)) != "
        "(srcImageB->roi->coi > 0)",
    .notSingle =
        "(srcImageB->nChannels - (srcImageB->alphaChannel != 0)) != "
        "(dstImage->roi->coi > 0)",
    .channels =
        "(srcImageB->nChannels - (srcImageB->alphaChannel != 0)) != "
        "(dstImage->nChannels - (dstImage->alphaChannel != 0))",
    .noRegion = "dstImage->roi->coi > 0 && srcImageB->roi == 0",
    .noCoi = "dstImage->roi->coi > 0 && srcImageB->roi->coi == 0",
    .dstNoRegion = "srcImageB->roi->coi > 0 && dstImage->roi == 0",
    .dstNoCoi = "srcImageB->roi->coi > 0 && dstImage->roi->coi == 0",
};

// Source and destination are one image here, so nothing compares it with another.
constexpr Role kInPlace{
    .null = "image==0",
    .alphaNotLast = "image->alphaChannel > 0 && image->alphaChannel != image->nChannels",
    .noAlpha = "image->alphaChannel < 1",
    .alphaOfInterest = "image->alphaChannel > 0 && image->roi->coi == image->alphaChannel",
    .depth = "image->depth != 8 && image->depth != 16",
};

// There is no message for null, since a missing alpha image is allowed, nor for lacking an alpha
// channel: viewOfAlpha then reads the first channel.
constexpr Role kAlphaA{
    .alphaNotLast =
        "alphaImageA->alphaChannel > 0 && "
        "alphaImageA->alphaChannel != alphaImageA->nChannels",
    .depth = "alphaImageA->depth != dstImage->depth",
};

constexpr Role kAlphaB{
    .alphaNotLast =
        "alphaImageB->alphaChannel > 0 && "
        "alphaImageB->alphaChannel != alphaImageB->nChannels",
    .depth = "alphaImageB->depth != dstImage->depth",
};

// Unlike the alpha sources, this image must have an alpha channel of its own to receive the
// result.
constexpr Role kAlphaDst{
    .alphaNotLast =
        "alphaImageDst->alphaChannel > 0 && "
        "alphaImageDst->alphaChannel != alphaImageDst->nChannels",
    .noAlpha = "alphaImageDst->alphaChannel < 1",
    .depth = "alphaImageDst->depth != dstImage->depth",
};

}  // namespace zem::roles
