// tavrel_special.h — the error function and the complementary error function of
// double-double values.
#pragma once

#include <math.h>
#include <stdint.h>

#include "tavrel_exp_log.h"

// ---------------------------------------------------------------------------------------
// The public functions

// erf x = (2/sqrt(pi)) int_0^x e^(-t^2) dt, odd. Below |x| = 1/2 its series at 0,
// x sum c_n x^(2n) (22 terms, the last ten in plain double), within a few units of
// 2^-106; below 2^-60 the first term (2/sqrt(pi)) x alone, formed on x 2^200 below 2^-900
// so that it does not underflow early (the result has the precision its halves can carry
// below 2^-969, down to the subnormals). From 1/2 on erf x = 1 - erfc|x| with erfc|x| <=
// 0.48 (tavrel_erfc's path, its error at most its own on a result above 1/2), and from
// 8.5 on, where erfc x < 2^-108, the result is exactly +-1. erf(+-0) = +-0, erf(+-inf) =
// +-1, NaN gives the NaN result; a non-finite lo under a finite hi is taken as the value
// hi + lo.
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   [-0.5,0.5] 8; [-8.5,8.5] 16; |x|[1e-290,1e-3] 8; edge 16.
static inline tavrel tavrel_erf(tavrel x);

// erfc x = 1 - erf x, relative to the result over its whole range. Below |x| = 1/2 it is
// 1 - erf x from the series (the result lies in (0.47, 1.53)). From 1/2 on erfc |x| =
// e^(-x^2) G(|x|), with G(x) = e^(x^2) erfc x (smooth, about 1/(x sqrt(pi)) for large x)
// by a polynomial of degree 22 in h = |x| - c on each of 48 intervals [m 2^e, (m+1) 2^e),
// m = 8 .. 15, of midpoint c (tools/gen_erf.py; the polynomials are within 2^-116 of G,
// their coefficients rounded to 2^-107), and x^2 formed exactly to three parts, so that
// e^(-x^2) keeps about 2^-104 relative up to x^2 = 745: its reduction by the three-part ln
// 2, with G multiplied in before the final scaling by 2^m, so that a subnormal result is
// rounded once per half. erfc x for negative x is 2 - erfc|x| (in (1, 2]), exactly 2 from
// x = -8.5 down. Results below 2^-969 (x above 25.84) keep the precision their low half
// can carry, falling to that of a double at 2^-1022 (x = 26.54); from 27.25 on the
// result is +0. erfc(+inf) = +0, erfc(-inf) = 2, NaN gives the NaN result, a non-finite
// lo under a finite hi is taken as the value hi + lo.
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   [-0.5,0.5] 8; [0.5,8] 16; [8,25.84] 16; [-8.5,-0.5] 8; [25.84,26.5] 1.8e16; edge 16.
static inline tavrel tavrel_erfc(tavrel x);

// ---------------------------------------------------------------------------------------
// Coefficients (tools/gen_erf.py)

// erf x = x sum_n c_n x^(2n), c_n = (2/sqrt(pi)) (-1)^n / (n! (2n + 1)): n = 0 .. 11 as
// nearest double-doubles, n = 12 .. 21 as nearest doubles. For |x| <= 1/2 each term
// from n = 12 on is below 2^-57 of the sum and the first omitted one below 2^-116.
static const double _tavrel_erf_series_dd[12][2] = {
    {0x1.20dd750429b6dp+0, 0x1.1ae3a914fed80p-56},  // n = 0
    {-0x1.812746b0379e7p-2, 0x1.ee12e49cab700p-57},  // n = 1
    {0x1.ce2f21a042be2p-4, -0x1.2871bc5e00766p-58},  // n = 2
    {-0x1.b82ce31288b51p-6, 0x1.1015978e7ac92p-61},  // n = 3
    {0x1.565bcd0e6a53fp-8, -0x1.a73e0832f7e39p-64},  // n = 4
    {-0x1.c02db40040b86p-11, 0x1.d9a497a0f8b0ep-65},  // n = 5
    {0x1.f9a326f9b89b7p-14, 0x1.e9a2341c71459p-68},  // n = 6
    {-0x1.f4d25c3e0c2ebp-17, -0x1.79b1b9b5c586cp-71},  // n = 7
    {0x1.b9e6c9dc651a3p-20, -0x1.fe08d49bd93ddp-74},  // n = 8
    {-0x1.5f742ec43e71ap-23, 0x1.d28f03df991d8p-80},  // n = 9
    {0x1.fcc5720624c1cp-27, -0x1.92e82d499b600p-82},  // n = 10
    {-0x1.51d7181c5d36dp-30, 0x1.edfe29582f8a2p-84},  // n = 11
};
// Entry j holds the coefficient of degree 12 + j, so index 9 is the highest degree and Horner's
// scheme in _tavrel_erf_small starts there. Plain doubles are enough because of the size of these
// terms: at |x| = 1/2, x^2 is 1/4 and the n = 12 term is about 1.62 2^-34 times 2^-24, near
// 2^-57.3, so a relative rounding error of 2^-53 in it lies near 2^-110. Widening the range of the
// series would break that margin, and the number of terms and this split would have to change with
// it.
static const double _tavrel_erf_series_d[10] = {
    0x1.9e6ad5e55a730p-34,  // n = 12
    -0x1.d8453cb0c46eap-38,  // n = 13
    0x1.f683ae4a97007p-42,  // n = 14
    -0x1.f56f071a885cfp-46,  // n = 15
    0x1.d70b3537f4765p-50,  // n = 16
    -0x1.a2007af3447f6p-54,  // n = 17
    0x1.5f7919bc67b8cp-58,  // n = 18
    -0x1.18cc8a061c479p-62,  // n = 19
    0x1.ab5cc31489f29p-67,  // n = 20
    -0x1.3676fc48c133cp-71,  // n = 21
};

// G(x) = e^(x^2) erfc x on [m 2^e, (m + 1) 2^e), m = 8 .. 15, 2^(e+3) = 1/2 .. 16 (row
// 8 (e + 4) + m - 8): G(c + h) = sum_n b_n h^n about the midpoint c, the interpolant of G
// at 23 Chebyshev nodes of the interval, within 2^-116 of G on it; b_0 .. b_13 as nearest
// double-doubles (this table), b_14 .. b_22 as nearest doubles (the next).
static const double _tavrel_erfcx_dd[48][14][2] = {
    {
        // [0.5, 0.5625)
        {0x1.3334ea3613de0p-1, -0x1.9d7751d23d4e5p-55},
        {-0x1.f6a5625dbca39p-2, -0x1.13026de7823cbp-57},
        {0x1.5b61f82a5b851p-2, -0x1.47f691abf2696p-57},
        {-0x1.a821c8b450068p-3, -0x1.00d39cdc92032p-57},
        {0x1.d571fdb4ec86ap-4, 0x1.2f9902fee0050p-58},
        {-0x1.df18cee6ceb7ap-5, 0x1.7fb4d97e9bfd2p-59},
        {0x1.c83f33aa277d3p-6, -0x1.634e99a4a8ba6p-60},
        {-0x1.99092a7d44d50p-7, 0x1.818489ec6cc43p-61},
        {0x1.5b98c460e134ap-8, -0x1.fce76501dbd64p-62},
        {-0x1.198413d879c9dp-9, 0x1.de8649dc6037bp-63},
        {0x1.b482b1c567c4dp-11, -0x1.4945f56bb40a9p-65},
        {-0x1.4526dd6eeba55p-12, 0x1.081fffca35eb9p-67},
        {0x1.d2db294541913p-14, -0x1.3b2f3bea9802bp-69},
        {-0x1.43dfb3a21eb14p-15, -0x1.2a2667b281272p-70},
    },
    {
        // [0.5625, 0.625)
        {0x1.242708751d9a7p-1, -0x1.9d19a171df751p-56},
        {-0x1.cd991ffa808c8p-2, -0x1.0ae4319870660p-57},
        {0x1.363b25ed7ee17p-2, -0x1.d8aac05641a6ap-57},
        {-0x1.71dd5747519e3p-3, -0x1.ed066287c4eb4p-57},
        {0x1.90dae008a54cep-4, 0x1.e2997529216dbp-58},
        {-0x1.9160946e00df0p-5, -0x1.2f9aec65b1979p-59},
        {0x1.7798454aa6b8fp-6, -0x1.3ec16d62d3739p-61},
        {-0x1.4b486d8d886dep-7, 0x1.a5ce218f95bcfp-61},
        {0x1.153ec4c4a2385p-8, 0x1.eec3da29b5d26p-65},
        {-0x1.ba9fa2059cecbp-10, 0x1.725ddd0073bdep-65},
        {0x1.52781df2e17b8p-11, -0x1.2aa9eee4c9667p-67},
        {-0x1.f1a8b030bd118p-13, 0x1.a74c1b25163a7p-67},
        {0x1.60cc1a64dc8e9p-14, -0x1.ba7195dcc72a9p-68},
        {-0x1.e398bb8370ba1p-16, 0x1.5333ef547c106p-70},
    },
    {
        // [0.625, 0.6875)
        {0x1.164fc6284ab1ep-1, 0x1.e84dd1fe52da6p-56},
        {-0x1.a8e46be6e2c85p-2, 0x1.9809ea23379a7p-58},
        {0x1.15c9a58110905p-2, 0x1.0b3f726819f9bp-56},
        {-0x1.43757462ea8cdp-3, 0x1.9c857cd17e98ap-57},
        {0x1.574e36a137344p-4, 0x1.05367eb9af079p-58},
        {-0x1.514c77233a4c4p-5, 0x1.e9f8970a4671dp-59},
        {0x1.362c2a0ce019bp-6, -0x1.9ab529e7da483p-61},
        {-0x1.0d2b661a4a045p-7, -0x1.9d0a6fcfbab49p-61},
        {0x1.bbb3d9187fa08p-9, 0x1.b1dfe5be998a7p-66},
        {-0x1.5d1c40dcec955p-10, -0x1.eaebb982cc7d4p-64},
        {0x1.07520fd99b32dp-11, -0x1.915bc6a4f05acp-66},
        {-0x1.7e1f0553ab23ep-13, -0x1.c80de74495d62p-68},
        {0x1.0b814bf7d6d3ep-14, 0x1.0517eb41936ecp-69},
        {-0x1.6a45a7e06d1b8p-16, -0x1.a9233ed6a0660p-70},
    },
    {
        // [0.6875, 0.75)
        {0x1.098ea367ecbccp-1, 0x1.4da7414f605e7p-55},
        {-0x1.87fbbe45de3c9p-2, 0x1.48ba655e6c6f3p-57},
        {0x1.f2c0ac1b437c1p-3, -0x1.9d1d01e6a0963p-57},
        {-0x1.1ba8ab3ac2a55p-3, 0x1.55121000e159bp-58},
        {0x1.26df710907954p-4, -0x1.828a84264f9a0p-58},
        {-0x1.1c4d642c0645ep-5, -0x1.9e6ff97765868p-62},
        {0x1.00ef81619c702p-6, 0x1.b91f45866f1dfp-60},
        {-0x1.b6c7961d96fa7p-8, -0x1.0c0f72bcd404bp-62},
        {0x1.642f48d0969e5p-9, -0x1.fc2e045dfbeb8p-64},
        {-0x1.143ebff41d333p-10, 0x1.241cb233cdb09p-64},
        {0x1.9b0df95493664p-12, 0x1.582a4afb41af6p-69},
        {-0x1.266058f2c9c41p-13, -0x1.2f7669eb12728p-69},
        {0x1.97047727192fcp-15, -0x1.d5a87916bd571p-69},
        {-0x1.104bbf6e7a245p-16, 0x1.d797dad0ba8d1p-71},
    },
    {
        // [0.75, 0.8125)
        {0x1.fb8e558b14d90p-2, 0x1.012959f76f8fap-56},
        {-0x1.6a676e6756483p-2, 0x1.dbb3cdf67de1bp-58},
        {0x1.c0db0e94b2e14p-3, -0x1.ed87ce6bda4cfp-64},
        {-0x1.f2da4c8e0115ep-4, 0x1.e3c903b6488fbp-58},
        {0x1.fbfb915a74e97p-5, -0x1.3704514d1ae3ep-61},
        {-0x1.e0acd93ddf111p-6, 0x1.55d6fe8b392f6p-62},
        {0x1.aaf565fdb7b3bp-7, 0x1.68af8d81b498ep-63},
        {-0x1.66bc8f50df359p-8, 0x1.73f5df969ad05p-65},
        {0x1.1ed3be022082cp-9, 0x1.5c5564cb47b56p-63},
        {-0x1.b69181f1d9cb8p-11, -0x1.e8aa57bf301cbp-66},
        {0x1.41deea9b065b4p-12, -0x1.d7a3f8e13d59bp-67},
        {-0x1.c7095a9ef92e6p-14, 0x1.4482577cb984cp-69},
        {0x1.36a973dff7959p-15, 0x1.5fa74f0748719p-70},
        {-0x1.9ab032e6c093ap-17, 0x1.243d1015caf54p-72},
    },
    {
        // [0.8125, 0.875)
        {0x1.e5c0be6e7d145p-2, -0x1.04cf50fb27b9cp-56},
        {-0x1.4fc092b633c90p-2, -0x1.130181bcd1e17p-56},
        {0x1.94ec854982c56p-3, 0x1.327698d873005p-60},
        {-0x1.b7ccc69dd6fa0p-4, 0x1.36fd4e1baca0bp-60},
        {0x1.b6c442fdd827dp-5, 0x1.1c6e295fe653fp-60},
        {-0x1.97832a2acc752p-6, 0x1.859500d078c61p-61},
        {0x1.63cbe6efb7ddep-7, 0x1.56615cf521b4bp-62},
        {-0x1.262f056b0c71cp-8, 0x1.e803792913ff0p-62},
        {0x1.cf60214d1d3bdp-10, 0x1.c8912cbf2a4f5p-66},
        {-0x1.5d3a3608807e6p-11, -0x1.d52c371346e77p-65},
        {0x1.f9ac1d9c0b3d9p-13, 0x1.ad229fec42e55p-67},
        {-0x1.60d1512537738p-14, -0x1.1efcd4406a08ep-69},
        {0x1.dbc5148075212p-16, 0x1.40cc6354b5c4cp-70},
        {-0x1.36b84d5160ea8p-17, 0x1.18a648c4cc259p-71},
    },
    {
        // [0.875, 0.9375)
        {0x1.d188819e7fef8p-2, -0x1.844979ec69ab9p-57},
        {-0x1.37ae69215ef93p-2, -0x1.eb18fe4cfa6ddp-58},
        {0x1.6e24e4b083bb5p-3, -0x1.1686693a592a6p-60},
        {-0x1.84b9d95908c0ep-4, 0x1.63ddb3e7de3f1p-58},
        {0x1.7c015c685787ep-5, -0x1.c320af4474e17p-59},
        {-0x1.5a752bf601beep-6, -0x1.b5d24d6e249ddp-65},
        {0x1.295b05fbd3a72p-7, 0x1.1e3af32e7a77cp-61},
        {-0x1.e3ed8bffc434ep-9, -0x1.eda3eec1be679p-64},
        {0x1.776e6887c2665p-10, 0x1.b27b09143f305p-66},
        {-0x1.16f15973c7379p-11, -0x1.133394c167e50p-65},
        {0x1.8e74dffee0350p-13, 0x1.ffbe092af8137p-68},
        {-0x1.126ce6d75210dp-14, -0x1.bdc30fdf973ffp-69},
        {0x1.6d7a09dc695c8p-16, 0x1.63d66e0a8b32cp-70},
        {-0x1.d7af63f4a2f0ep-18, -0x1.5e6e0f31149cap-72},
    },
    {
        // [0.9375, 1.0)
        {0x1.bebec8c623082p-2, -0x1.2b1d76acc5071p-59},
        {-0x1.21e42f10c2fb8p-2, -0x1.e354cbd2d68fbp-56},
        {0x1.4bd3765bcc48fp-3, -0x1.f33ba893b0f83p-57},
        {-0x1.586f59f62015fp-4, 0x1.f24626b9a9eaep-58},
        {0x1.49fb0d91297c9p-5, 0x1.dc3ca45c7aab3p-59},
        {-0x1.275c656c7ffc1p-6, -0x1.f1ad8f75aaa9ep-60},
        {0x1.f270cbd6f3fbfp-8, 0x1.4876dcfea0027p-62},
        {-0x1.8f302dd7dd795p-9, 0x1.5a4212db6e869p-65},
        {0x1.311575a264b53p-10, 0x1.84c9ba8e64c98p-65},
        {-0x1.bef4f3505dad6p-12, -0x1.beb671f680f37p-66},
        {0x1.3af03787e33b8p-13, 0x1.a3877c48cc5ddp-67},
        {-0x1.ac3b0c3de2582p-15, 0x1.868a72521e1b2p-69},
        {0x1.19a28e16888d9p-16, 0x1.6d7c04de341aep-70},
        {-0x1.6727c434e2b59p-18, -0x1.e3c3294e76804p-76},
    },
    {
        // [1.0, 1.125)
        {0x1.a4f550c5f1a99p-2, -0x1.baa38f7c05cebp-58},
        {-0x1.04ec886c0552fp-2, -0x1.860a8d4ee1eddp-56},
        {0x1.1f73ffa65802dp-3, 0x1.975f2fe973fd4p-59},
        {-0x1.20926c49bc2e9p-4, -0x1.ff545f695aec7p-60},
        {0x1.0c4c6c3e58143p-5, -0x1.fc22d16342283p-59},
        {-0x1.d352a281f7a5fp-7, -0x1.5f4b7d169f9b1p-61},
        {0x1.807142df86203p-8, 0x1.22f0b20e92636p-63},
        {-0x1.2cabf5b165059p-9, 0x1.d6d34e30920c2p-64},
        {0x1.c16bd0b290ea8p-11, -0x1.1778633d0bb9ap-68},
        {-0x1.424d04037d624p-12, 0x1.5ceb37e220942p-67},
        {0x1.bd1e3db456e3bp-14, 0x1.7195f7164bb79p-70},
        {-0x1.28d2e25c7d886p-15, -0x1.a2351754eb940p-74},
        {0x1.7f3d9c999aef0p-17, -0x1.1c2fe2289b50fp-72},
        {-0x1.e0100bba4fb37p-19, -0x1.647c4b9556b03p-75},
    },
    {
        // [1.125, 1.25)
        {0x1.8674923c605e1p-2, 0x1.c1d5cf55d2e9cp-56},
        {-0x1.c841f18283f7ap-3, 0x1.22f046adac266p-57},
        {0x1.de35ab5b880c5p-4, -0x1.45ae1acc3b7ddp-58},
        {-0x1.cb858a0b1dd62p-5, -0x1.fbd2edf43dcb8p-59},
        {0x1.9abcc2c9dcaa4p-6, 0x1.99994fd57fa2cp-60},
        {-0x1.5908bd6b9e1b5p-7, 0x1.8bccf58409950p-61},
        {0x1.127f6dc29e62cp-8, 0x1.b6f2aef50e333p-63},
        {-0x1.a01de524b7018p-10, 0x1.44d4959d3ba57p-64},
        {0x1.2ded1b77701cap-11, 0x1.77d0e7ca68e22p-65},
        {-0x1.a5103343328f1p-13, 0x1.ff97108019695p-70},
        {0x1.1b13ad3261c38p-14, -0x1.085194d1d2ffcp-68},
        {-0x1.6ffaef2a98046p-16, 0x1.a74dfd9a6f414p-70},
        {0x1.cf8dd084a1b08p-18, 0x1.c722d733785dep-73},
        {-0x1.1b85f2c8e27b0p-19, -0x1.182970c876d1dp-73},
    },
    {
        // [1.25, 1.375)
        {0x1.6bb376a9390cdp-2, 0x1.9155d83c491ecp-56},
        {-0x1.917d7928e2332p-3, -0x1.f58945dafb9d2p-58},
        {0x1.90e47c99926d2p-4, -0x1.4ceccabe45c33p-58},
        {-0x1.711413b59af42p-5, 0x1.1caa95646118fp-59},
        {0x1.3d5e9f54c979dp-6, 0x1.6f193a5ccfa98p-62},
        {-0x1.014991d657937p-7, -0x1.a4f871a707bb9p-61},
        {0x1.8c10e9ab0002dp-9, -0x1.96a1f551186cap-63},
        {-0x1.23093060882a6p-10, -0x1.60e8329f2ccdcp-64},
        {0x1.9a25c3d74d4dfp-12, -0x1.f1d2b44c719dcp-68},
        {-0x1.1624f918afa50p-13, -0x1.8319bf061136bp-67},
        {0x1.6c2f33cb5cdc3p-15, 0x1.a26a490b3c0c2p-69},
        {-0x1.cd8451bfe0824p-17, 0x1.57d93f956c99bp-71},
        {0x1.1baa614b34420p-18, -0x1.91075944da2fap-72},
        {-0x1.52e80256cc926p-20, -0x1.313d4b3313d21p-75},
    },
    {
        // [1.375, 1.5)
        {0x1.5416a05961e1cp-2, -0x1.192f1c5661688p-58},
        {-0x1.63698e1f5ae48p-3, 0x1.b027a8ceb24ebp-60},
        {0x1.528b08cb62361p-4, -0x1.f7836eb06550dp-60},
        {-0x1.2ae454cdcb79cp-5, 0x1.f41e3de5b58e3p-59},
        {0x1.eedbaf5ddfda4p-7, 0x1.a653834404a7ep-61},
        {-0x1.835e05b3634a8p-8, 0x1.e5b4d3a761765p-63},
        {0x1.209579b140a65p-9, 0x1.c4ad51c0e8f76p-65},
        {-0x1.9b4f0e3ff8bd9p-11, -0x1.64210363c2e3ap-65},
        {0x1.198a212486846p-12, 0x1.2f773860023bbp-73},
        {-0x1.73787d34d56f0p-14, -0x1.e999560844160p-71},
        {0x1.d9bc40781f67fp-16, 0x1.1c037a5e8c4cap-71},
        {-0x1.24afc2f6c8f0fp-17, -0x1.5262f54214d70p-73},
        {0x1.5f27e5c8fea3bp-19, 0x1.065996636c57dp-75},
        {-0x1.99d245dee5fb6p-21, 0x1.bb93b708ecd89p-77},
    },
    {
        // [1.5, 1.625)
        {0x1.3f20d017f3530p-2, 0x1.69b190a5a8b26p-57},
        {-0x1.3c5e938b9cefbp-3, -0x1.cb7c6e244e828p-57},
        {0x1.1fdbb34b82defp-4, -0x1.2206db988fcc4p-60},
        {-0x1.e7e4fd2df9084p-6, -0x1.816835abc659bp-61},
        {0x1.85190196365edp-7, 0x1.61bf74f27a7b5p-62},
        {-0x1.2642531a9749ep-8, -0x1.e1aa9d4a24423p-63},
        {0x1.a88dd7192b22fp-10, -0x1.917a3a7e84ebep-65},
        {-0x1.2586ab9d2a252p-11, -0x1.6a4564e3925edp-66},
        {0x1.8679420cc46bdp-13, 0x1.a6ff1d5f60a38p-68},
        {-0x1.f552dbc7bdee5p-15, 0x1.f70b20f88e2eap-69},
        {0x1.376e39eac9f7ap-16, -0x1.f3335a388f260p-70},
        {-0x1.774cb80c177b7p-18, 0x1.5e9de262f8722p-72},
        {0x1.b78b5abad773bp-20, 0x1.92b1f3262ad7fp-76},
        {-0x1.f52d017dcd193p-22, 0x1.139c638825ea1p-76},
    },
    {
        // [1.625, 1.75)
        {0x1.2c6c3d2ac6111p-2, 0x1.ce9d3cfcc8c99p-57},
        {-0x1.1b110b4094c34p-3, -0x1.1c74a454d807bp-57},
        {0x1.ecaedd6244629p-5, -0x1.167985263c358p-61},
        {-0x1.9126c9e5ff890p-6, -0x1.a33e3aa5658cbp-63},
        {0x1.346c4610698dfp-7, -0x1.c757c5e4030cep-62},
        {-0x1.c2f162807b1dap-9, 0x1.16613ac7401ffp-64},
        {0x1.3b26815b39a3dp-10, -0x1.7de56ca9aa9d5p-68},
        {-0x1.a6efc31a4ed0fp-12, 0x1.594252a61f2c4p-66},
        {0x1.1172b61840c76p-13, -0x1.ac6cb7d90b3d9p-67},
        {-0x1.55b710d180486p-15, -0x1.1d3de54e43c16p-70},
        {0x1.9db7efff954f6p-17, 0x1.7e1a52956d5b9p-71},
        {-0x1.e655b8ed9b086p-19, -0x1.9b6601b301b49p-73},
        {0x1.160fb2a475352p-20, 0x1.d6c430560ceb1p-75},
        {-0x1.35cf5b5245181p-22, -0x1.354506c065d4dp-76},
    },
    {
        // [1.75, 1.875)
        {0x1.1ba58e2518db3p-2, -0x1.38b16e4ecc3bap-61},
        {-0x1.fcf6c328b302ep-4, 0x1.06c0f5b050151p-58},
        {0x1.a82dedb53def2p-5, 0x1.a93c7c2dbcf56p-61},
        {-0x1.4c2309f687b06p-6, -0x1.da2720f1bb3cap-61},
        {0x1.ecb8b2b74bdd2p-8, -0x1.6454df10ccd10p-63},
        {-0x1.5c644ff18433dp-9, -0x1.2c2f566ef3456p-63},
        {0x1.d7fa1b612025bp-11, 0x1.a4c71b082301bp-65},
        {-0x1.337daca803bd2p-12, 0x1.6aca2e22a5223p-72},
        {0x1.82a06dd1b984ap-14, 0x1.a7a8dfbd81eb3p-69},
        {-0x1.d6670a4a9b4acp-16, 0x1.41a616de8495dp-74},
        {0x1.158f950cab714p-17, -0x1.6b4c2cbadf7b9p-71},
        {-0x1.3e589bf31728fp-19, 0x1.93fa9ac0c2e10p-74},
        {0x1.637e7bb162873p-21, -0x1.ff66273255585p-75},
        {-0x1.831bce86ad92fp-23, 0x1.8638e086498a6p-77},
    },
    {
        // [1.875, 2.0)
        {0x1.0c8803dfa92b2p-2, 0x1.6bfe19c0859ddp-56},
        {-0x1.cb9b1437dd505p-4, 0x1.9e53ead41bae3p-58},
        {0x1.6f4730a4cfc21p-5, 0x1.2bafdfd0c18cep-62},
        {-0x1.14d04d95e020cp-6, -0x1.f20985b344b3ep-61},
        {0x1.8c7595ee7a895p-8, -0x1.2f1a8322f4561p-62},
        {-0x1.0f4ab6478f474p-9, 0x1.ceeb7b45909e4p-65},
        {0x1.646338edbf4b7p-11, -0x1.fd4e9e159e2a1p-65},
        {-0x1.c30c1ea66767ep-13, 0x1.60282ed67e00cp-67},
        {0x1.13d2b42a4a6a3p-14, 0x1.1a89b1348d9cdp-68},
        {-0x1.46d55589a9738p-16, 0x1.fc2cb8bfc6cadp-74},
        {0x1.780ac8bec1141p-18, -0x1.e03fda336a317p-72},
        {-0x1.a4e90c83ae56bp-20, 0x1.9dea5c0d20f5fp-75},
        {0x1.cb1a6727ec5adp-22, -0x1.95605d6d1e431p-77},
        {-0x1.e8b1dee34e692p-24, 0x1.ed120893e5800p-78},
    },
    {
        // [2.0, 2.25)
        {0x1.f0fd28fdc20abp-3, 0x1.46db6c427dad1p-57},
        {-0x1.8d6f73d5aa121p-4, 0x1.bae9cf84c37b6p-60},
        {0x1.2adaf7aaf55e1p-5, 0x1.f2061d8706674p-59},
        {-0x1.aa2443aac74b2p-7, 0x1.54afbc037e42ep-61},
        {0x1.21decee0edf8cp-8, 0x1.9c0de5a385eb1p-62},
        {-0x1.7a181925bb08ep-10, -0x1.7804ccc8d8346p-64},
        {0x1.dab55d6f63404p-12, 0x1.b0f212119bedap-68},
        {-0x1.1fc8912a69d8ap-13, 0x1.ba3e83b9d16cbp-67},
        {0x1.51e08664a5944p-15, -0x1.ef087c988de7ep-71},
        {-0x1.810494835c069p-17, 0x1.5c6571f0ae2a4p-73},
        {0x1.aaad17fc5bcf4p-19, -0x1.5e595f209baa4p-73},
        {-0x1.cca4b983c3a44p-21, -0x1.11530532ede44p-75},
        {0x1.e5398e7b9faa9p-23, 0x1.50433c452f0e5p-82},
        {-0x1.f35de6f173419p-25, 0x1.63096dffd9b21p-83},
    },
    {
        // [2.25, 2.5)
        {0x1.c3987d04d0b98p-3, -0x1.f0a1b80de2477p-57},
        {-0x1.4baeac94dc8b2p-4, 0x1.267107281ef92p-58},
        {0x1.cdc880a056a24p-6, -0x1.2fb7f8e3d7fa8p-61},
        {-0x1.32a8abc8db398p-7, 0x1.96ccdc17e48eap-61},
        {0x1.8680d2874937fp-9, 0x1.2cdd23a9cdb07p-63},
        {-0x1.deb45e9cfe680p-11, -0x1.20cabc9077a5fp-66},
        {0x1.1b649b9adb1b3p-12, 0x1.d0afbe4f8c64fp-67},
        {-0x1.44f8e8c28511ap-14, 0x1.349fe7e0d56d5p-69},
        {0x1.69c3459d70630p-16, -0x1.f022a015d9196p-70},
        {-0x1.87bc534acf6dbp-18, -0x1.3acc75bb5394cp-73},
        {0x1.9d57da1cdd85ep-20, 0x1.d74fccb2435f5p-77},
        {-0x1.a9a3624aae40ap-22, 0x1.8d1241d7a2bd5p-76},
        {0x1.ac523f56bad41p-24, -0x1.5f7966e03616ep-80},
        {-0x1.a5b781af396a8p-26, 0x1.c153fb6d4dd10p-80},
    },
    {
        // [2.5, 2.75)
        {0x1.9d7738e1f4db7p-3, 0x1.e59221b625876p-59},
        {-0x1.18737afe106cep-4, -0x1.70ef0bd5d8dc9p-58},
        {0x1.6afd3ba3fa642p-6, 0x1.52ac8e4dcc057p-61},
        {-0x1.c28dd3c4d6775p-8, 0x1.4210c92740e24p-62},
        {0x1.0d40a2ab36976p-9, 0x1.72c52ca2a25cdp-63},
        {-0x1.36e9940d2f684p-11, -0x1.175af40a8682ep-65},
        {0x1.5bd1dd62fd3a8p-13, 0x1.3d07ed3e8b696p-67},
        {-0x1.79dac381059adp-15, 0x1.c396d51575e54p-71},
        {0x1.8f6934594633bp-17, 0x1.9c7ab0c60ccbep-71},
        {-0x1.9b862088a9031p-19, -0x1.c894d96d077bep-73},
        {0x1.9dea2ffeb0ebdp-21, -0x1.63af12dd43f12p-75},
        {-0x1.96f5a5ed258cbp-23, 0x1.a22b42c104712p-77},
        {0x1.8797f2f2d613fp-25, 0x1.8a2a4cbec4bffp-80},
        {-0x1.712c23abc789ap-27, 0x1.e88b64c6a34bep-83},
    },
    {
        // [2.75, 3.0)
        {0x1.7d0a5e9dd5710p-3, 0x1.1e8a33dae4580p-57},
        {-0x1.dfc0205709b2cp-5, 0x1.ce9ac0051a50ap-60},
        {0x1.21c23afa33c47p-6, -0x1.d9b1791a31983p-60},
        {-0x1.512f92fca6d77p-8, -0x1.5e094b108b624p-62},
        {0x1.7b404aa4decc6p-10, 0x1.56fb1e3d47275p-66},
        {-0x1.9d6f22275e1d3p-12, -0x1.4d586b4ebbf00p-73},
        {0x1.b5d78b2dbb7cdp-14, -0x1.02b34b93f2503p-70},
        {-0x1.c35c651db3eb6p-16, 0x1.fb04fe17cf6f2p-70},
        {0x1.c5b48a0188aeap-18, -0x1.4413c4591963ep-74},
        {-0x1.bd5eb182226a1p-20, -0x1.52894b4459c00p-74},
        {0x1.ab8187bfffd46p-22, 0x1.254e9ae7f7117p-76},
        {-0x1.91bed14635ecep-24, 0x1.fc7a8d3bd60c3p-85},
        {0x1.7201038ec2db1p-26, -0x1.9d61461edd8b8p-80},
        {-0x1.4e4a1088dd3a4p-28, 0x1.eeded5c778345p-82},
    },
    {
        // [3.0, 3.25)
        {0x1.612a8125451bdp-3, 0x1.67da41e67691cp-57},
        {-0x1.9e8803e177224p-5, -0x1.b2ccd92662845p-59},
        {0x1.d503e1d20090ep-7, 0x1.42a3840799a63p-61},
        {-0x1.009a927223b07p-8, 0x1.86ba1ffd9d72dp-62},
        {0x1.104973fea3350p-10, -0x1.ad9a9fc20567ap-66},
        {-0x1.18d46547b4601p-12, -0x1.2126e15b63e61p-66},
        {0x1.1a12c4a34c34fp-14, 0x1.b90fd555d89c5p-68},
        {-0x1.146359dc03d58p-16, 0x1.ac64612114776p-72},
        {0x1.089499bda4d8bp-18, 0x1.976e09b72c42ap-75},
        {-0x1.ef88effef93a5p-21, -0x1.b296976da7d28p-75},
        {0x1.c67a4cc0498c3p-23, -0x1.f10ce1e90538dp-78},
        {-0x1.98a6f4768af6cp-25, -0x1.aeacc9e197a33p-79},
        {0x1.6894fa09cd490p-27, 0x1.19d36a5f4357fp-82},
        {-0x1.387c78e99035ep-29, 0x1.f3ee19970e9f6p-83},
    },
    {
        // [3.25, 3.5)
        {0x1.48f8f10299b71p-3, 0x1.635e7b3452b79p-59},
        {-0x1.696d353f008b5p-5, 0x1.0f40edf26f2e1p-60},
        {0x1.804cc15714188p-7, -0x1.4b8fcd0a46aacp-61},
        {-0x1.8c84c13afb9c4p-9, -0x1.5812809f00c08p-64},
        {0x1.8de5f26a7e651p-11, 0x1.1a43259528207p-65},
        {-0x1.8511846d9fc64p-13, 0x1.b4c52b847956ep-68},
        {0x1.7350e39ffdc9bp-15, 0x1.8b31a96b9c440p-71},
        {-0x1.5a61388c07804p-17, -0x1.cb764dbfc63f6p-72},
        {0x1.3c3b6fa75dd5ep-19, 0x1.07b40c6cab0f1p-74},
        {-0x1.1ae04134abd4ap-21, 0x1.0ec1423dd0393p-78},
        {0x1.f05b0412b8a98p-24, -0x1.94609d127f6a5p-79},
        {-0x1.ab7f2b90227aep-26, -0x1.bf3f73566eca5p-82},
        {0x1.69bf3e2d9eda2p-28, 0x1.8fd7b3ba52fc4p-82},
        {-0x1.2cfa9b52cfdfcp-30, -0x1.c0e7f920c8cb1p-84},
    },
    {
        // [3.5, 3.75)
        {0x1.33cb19179d7f6p-3, -0x1.43da3d6b81707p-63},
        {-0x1.3dacc8d85f6c4p-5, -0x1.69dc2c7cad66ep-59},
        {0x1.3e68313870541p-7, -0x1.9fde28d5655fdp-62},
        {-0x1.36992d37bc011p-9, -0x1.9888f5394e435p-63},
        {0x1.276b01ef6f988p-11, 0x1.dd4cd595e6318p-66},
        {-0x1.1267afc4c5926p-13, -0x1.a74fa272ecad9p-75},
        {0x1.f28b1c3685d3ep-16, -0x1.9219c805c1147p-71},
        {-0x1.bb73ad92e3f12p-18, -0x1.06e5f66b2bc38p-72},
        {0x1.82a91ba59d055p-20, 0x1.1656957640091p-77},
        {-0x1.4acfbabbbeba1p-22, 0x1.3b22fa50b153bp-76},
        {0x1.15f5ee24b3c25p-24, -0x1.fec4a02093be3p-78},
        {-0x1.cb1c3f82d0689p-27, -0x1.89355d3975709p-81},
        {0x1.74f0b1f2470f7p-29, -0x1.5d5248bc119c2p-83},
        {-0x1.2a2c99393b1a5p-31, 0x1.a3f87777e53a8p-85},
    },
    {
        // [3.75, 4.0)
        {0x1.211c625924e34p-3, -0x1.ce6e1f2e51f40p-57},
        {-0x1.193eb7b9bf564p-5, -0x1.ace61e87c696ap-60},
        {0x1.0a7a05d3387a8p-7, -0x1.e2d95f81624eep-61},
        {-0x1.ecb581c2b7f7ep-10, -0x1.b39b4c346bf3ap-65},
        {0x1.bd21af8e75e66p-12, 0x1.3a70409eb8c20p-66},
        {-0x1.8985979e24d14p-14, 0x1.23f46cc70ce72p-69},
        {0x1.54d6c39c0be90p-16, 0x1.7f38c6fb6562fp-70},
        {-0x1.218709b22a6b7p-18, 0x1.545441655e757p-73},
        {0x1.e2df91bb9687ap-21, 0x1.0465aa186e182p-78},
        {-0x1.8ba1c0c22728cp-23, -0x1.0eb6e56a6c96bp-77},
        {0x1.3ebc63319b807p-25, -0x1.e29f54d9e392bp-81},
        {-0x1.f958be0c318dbp-28, 0x1.030427e880acep-82},
        {0x1.8a722613bd545p-30, -0x1.ef8200c186c7fp-87},
        {-0x1.2f54168c7b6c7p-32, 0x1.80abe0dfddd6ap-86},
    },
    {
        // [4.0, 4.5)
        {0x1.08e62ce8c89adp-3, -0x1.dc926b221fa47p-57},
        {-0x1.da39533524970p-6, -0x1.147c198154afap-62},
        {0x1.9ef71691a5520p-8, -0x1.4ae6854ce3bd7p-65},
        {-0x1.6373226edf541p-10, -0x1.6c2301b648e26p-65},
        {0x1.2a660fdec0456p-12, -0x1.567b4c9399ac2p-66},
        {-0x1.eb88e0e8f3b82p-15, -0x1.90682cd60a153p-73},
        {0x1.8d8e5975487b1p-17, -0x1.4240b00a4fa61p-74},
        {-0x1.3c07763867cf7p-19, 0x1.019a962103a87p-74},
        {0x1.ee335ecad1755p-22, 0x1.048fd9a2b8ab9p-76},
        {-0x1.7c568d3d9207dp-24, -0x1.1493dfad36827p-81},
        {0x1.204ae8b7adc35p-26, -0x1.fe0b1d78a77cep-80},
        {-0x1.aeb422c836bc0p-29, -0x1.8f95aac3893dap-84},
        {0x1.3d3bcbf1ae51ep-31, -0x1.0a4a4455626a1p-85},
        {-0x1.cd02f69ab9200p-34, 0x1.08bdaab458aa0p-88},
    },
    {
        // [4.5, 5.0)
        {0x1.dc603a3e77e9bp-4, -0x1.d4e9c037b2163p-59},
        {-0x1.81149bc4a104bp-6, -0x1.ee4f55c894974p-62},
        {0x1.317c144f8b419p-8, 0x1.65c9364d6bff1p-65},
        {-0x1.dc1af883a33c8p-11, -0x1.13fe90712fa5bp-66},
        {0x1.6cc10c16255a3p-13, 0x1.ac993e81359bcp-67},
        {-0x1.12f1743bc5a27p-15, 0x1.e57833482be69p-71},
        {0x1.9818c0a1c70e3p-18, -0x1.784b6d8c6f0afp-72},
        {-0x1.2a625a21faedep-20, -0x1.5bf46c16cb43bp-74},
        {0x1.ae1faccb689d5p-23, -0x1.57db2d1c4f21ap-78},
        {-0x1.31c3e0417791cp-25, -0x1.e4772657f051dp-80},
        {0x1.acfa0ff110ce2p-28, -0x1.21b1e5630f1e2p-84},
        {-0x1.2913ca6aac2afp-30, 0x1.41f9d37256cfbp-84},
        {0x1.9662fdb76c90ap-33, 0x1.5fe6b0173f9ecp-87},
        {-0x1.12a288b9eafe5p-35, -0x1.f0b8578f0107ep-92},
    },
    {
        // [5.0, 5.5)
        {0x1.b096face146fep-4, 0x1.97cf1d947d704p-59},
        {-0x1.3e981b3b13590p-6, -0x1.d1e9210d1a506p-63},
        {0x1.cdeae21161624p-9, -0x1.116143cf321b6p-67},
        {-0x1.49d492a39eb5fp-11, 0x1.c20fc3ba314e7p-66},
        {0x1.d03e19aa11379p-14, 0x1.64444353d3964p-68},
        {-0x1.4230e3ccf878fp-16, 0x1.576f1a3485d3ep-70},
        {0x1.b93f4735cbb41p-19, 0x1.2bae49790e845p-75},
        {-0x1.2a4352eaabd00p-21, 0x1.733415eb32b25p-75},
        {0x1.8e37530e5198cp-24, 0x1.90ff6a67898c1p-78},
        {-0x1.06a3ad9748fe0p-26, -0x1.417b248123f5ep-83},
        {0x1.566994980b7c2p-29, 0x1.6aea2494f1e99p-84},
        {-0x1.b961a3cbb3d7bp-32, -0x1.9834a1232d9d1p-87},
        {0x1.195d5b3747cdbp-34, 0x1.4c7efbd458d81p-88},
        {-0x1.62e7ecad07f77p-37, -0x1.bc5b14199fea8p-98},
    },
    {
        // [5.5, 6.0)
        {0x1.8c14049cd551ep-4, -0x1.060a6f657761dp-59},
        {-0x1.0bc46cdc18fe6p-6, -0x1.392a936da74a3p-60},
        {0x1.6535040e2c85ap-9, -0x1.4c9ae8170ae47p-64},
        {-0x1.d662fda6d50f5p-12, 0x1.37a031ad7748fp-66},
        {0x1.31dddbe43629fp-14, 0x1.9adafa9284a1ap-68},
        {-0x1.8900e0bd28f2ep-17, 0x1.e9594b3446f61p-71},
        {0x1.f31a325aba48fp-20, -0x1.c911f2a85ec1ap-74},
        {-0x1.395be06d40841p-22, 0x1.be7150e16630dp-76},
        {0x1.8530fded6c58ep-25, -0x1.d3c3c9346913cp-82},
        {-0x1.de425425091ebp-28, -0x1.1690a79ca7544p-82},
        {0x1.22d53c7858452p-30, 0x1.77b0935b4eb20p-85},
        {-0x1.5e2d642ec72a9p-33, -0x1.9b3afd8a42293p-87},
        {0x1.a18684f261459p-36, -0x1.2b4a1456436d1p-95},
        {-0x1.ed1aa3b6d151ep-39, 0x1.38fbc018d3af9p-95},
    },
    {
        // [6.0, 6.5)
        {0x1.6d2f811bf7397p-4, 0x1.8187bba0d21bdp-58},
        {-0x1.c82c132848f67p-7, -0x1.86dfaf9b903f5p-62},
        {0x1.19a2448fc71d8p-9, 0x1.1b0b6101b8637p-63},
        {-0x1.57e0ab4d7cb1bp-12, 0x1.22fd4b7bff47bp-67},
        {0x1.9f57d767b6569p-15, 0x1.96ca4fc5036d2p-69},
        {-0x1.f067807239674p-18, 0x1.87ab9b3105feap-72},
        {0x1.259fcb450fea1p-20, -0x1.ef4d3fb92d9e6p-75},
        {-0x1.57ec19f097329p-23, 0x1.e1f931a3ab7fep-77},
        {0x1.8ef570119ca92p-26, -0x1.f1bf13f950af6p-80},
        {-0x1.ca76cc9a0b77ep-29, 0x1.74d68bc2a65d4p-84},
        {0x1.0504016e7e161p-31, 0x1.99082dbadb4e8p-85},
        {-0x1.268ec7f0dfc21p-34, 0x1.1caf301622ec0p-88},
        {0x1.4984e26df8453p-37, 0x1.79a27d04c6176p-92},
        {-0x1.6d7fa7ce607d0p-40, -0x1.bb21496437e15p-94},
    },
    {
        // [6.5, 7.0)
        {0x1.52b80d463c470p-4, -0x1.f2f9d2243f17bp-58},
        {-0x1.8914e8736d77dp-7, -0x1.ddd9c9ea79012p-61},
        {0x1.c39a4935fa76ap-10, -0x1.8a6520854c2adp-64},
        {-0x1.00e4e3d2d8508p-12, 0x1.c812e3168f8fdp-66},
        {0x1.21808c22d6ecep-15, -0x1.18a829e73d034p-70},
        {-0x1.433e288b7f430p-18, 0x1.c464f0e69492ap-72},
        {0x1.65acd3c2f65d0p-21, -0x1.37e8cec164d03p-75},
        {-0x1.884f46c919773p-24, -0x1.e9ad89f4165abp-78},
        {0x1.aa9f00948e064p-27, 0x1.5d9898813cc03p-82},
        {-0x1.cc0fe7c3a570ep-30, 0x1.6f0988dea2bb9p-84},
        {0x1.ec14405fb8c08p-33, 0x1.d32056cfb9e46p-87},
        {-0x1.051065852053dp-35, -0x1.c5cb1c225fd0bp-91},
        {0x1.12d8705061107p-38, -0x1.5f9036bbdc819p-94},
        {-0x1.1f252ed1c92a2p-41, 0x1.6925efa279126p-95},
    },
    {
        // [7.0, 7.5)
        {0x1.3bcc59a28358cp-4, 0x1.48de49928652ap-59},
        {-0x1.5621e47157306p-7, -0x1.b430eedad88cdp-62},
        {0x1.6f68a6f3153a2p-10, -0x1.370771e6f67c4p-66},
        {-0x1.872cdb81fdf3fp-13, 0x1.3d4ecb5ffae80p-67},
        {0x1.9d0000a8e2a24p-16, -0x1.c64e8558479b0p-70},
        {-0x1.b07c4a7e74e3fp-19, -0x1.4812b19acc8e6p-74},
        {0x1.c147c330b9a31p-22, 0x1.c0c02e76fe5ecp-76},
        {-0x1.cf16f8bc55274p-25, -0x1.e874626c2813fp-80},
        {0x1.d9af1c60c7782p-28, -0x1.c948e2ca91f94p-82},
        {-0x1.e0e78041cc945p-31, 0x1.2fc27987440b1p-85},
        {0x1.e4aa6841e7491p-34, -0x1.e66039ec3e267p-88},
        {-0x1.e4f52be997014p-37, -0x1.58c6daed3bf34p-93},
        {0x1.e1d7af9799feep-40, -0x1.2eb7bcdddd451p-96},
        {-0x1.db7342c6e6de7p-43, 0x1.59fdd0f10af5fp-98},
    },
    {
        // [7.5, 8.0)
        {0x1.27c2b4d2f8988p-4, -0x1.99408690b9f33p-59},
        {-0x1.2c6aebe4718c2p-7, 0x1.85ea46531c1acp-61},
        {0x1.2ec8136aa630fp-10, -0x1.72a793ecdfd50p-65},
        {-0x1.2ed983856cc8bp-13, -0x1.dfa1c68ac5774p-68},
        {0x1.2cab802c99cfep-16, -0x1.a62621a79041ap-73},
        {-0x1.285655d260bb9p-19, 0x1.034c87dd5bf75p-74},
        {0x1.21fd1611022e8p-22, -0x1.ee4eddcf73bfbp-76},
        {-0x1.19cc0822c22e6p-25, -0x1.e329904e011f4p-80},
        {0x1.0ff6e2f561188p-28, -0x1.856ffb82b1445p-82},
        {-0x1.04b6e7643a97ep-31, 0x1.250c2edbd2847p-87},
        {0x1.f091e13a6eef6p-35, 0x1.c0ed8262a72d1p-89},
        {-0x1.d5d71e2cce2c7p-38, -0x1.9ce514f6080a2p-93},
        {0x1.b9ba7ff5a22e5p-41, -0x1.70d2c481e2de2p-96},
        {-0x1.9cb59fa5e3115p-44, 0x1.543e02ea334b3p-99},
    },
    {
        // [8.0, 9.0)
        {0x1.0e078051f491dp-4, 0x1.52f3784168bc7p-62},
        {-0x1.f57cad15dbe3cp-8, -0x1.b5fa473e0bddcp-65},
        {0x1.cea22f2be068fp-11, 0x1.998c8f7c20ebfp-70},
        {-0x1.a80f2934e8b5ap-14, 0x1.24504f4f9ab9bp-68},
        {0x1.82426c7524ff6p-17, 0x1.b0dc603a5403ep-73},
        {-0x1.5da898d823d39p-20, -0x1.21d835ca7b3a9p-78},
        {0x1.3a9b814a93e21p-23, -0x1.eb5af3f8c36b4p-77},
        {-0x1.19623f7e3162dp-26, -0x1.31be70090b986p-82},
        {0x1.f463ba8fed214p-30, 0x1.b6c08179e3775p-86},
        {-0x1.ba5cee6a2820bp-33, -0x1.75a1c341e38bap-88},
        {0x1.84d9765b53203p-36, 0x1.a58d8bf767597p-93},
        {-0x1.53e74d81721c5p-39, -0x1.2480270633e0bp-95},
        {0x1.277cd5686962ep-42, 0x1.f0560e4f6a6a2p-96},
        {-0x1.fef9716c7caf7p-46, -0x1.051a584784236p-101},
    },
    {
        // [9.0, 10.0)
        {0x1.e3db9bbbefc9ep-5, 0x1.7e1158301f330p-61},
        {-0x1.93108c9356f34p-8, 0x1.fda8d1e4eb91ep-62},
        {0x1.4dfd333e2243cp-11, -0x1.a1985a103b054p-66},
        {-0x1.134ff4426076ap-14, -0x1.b6f098c93ecf1p-68},
        {0x1.c3904bd3edb5ap-18, 0x1.7d876239f4a89p-72},
        {-0x1.7074a5b576f5bp-21, 0x1.84c1e83832d69p-75},
        {0x1.2b25ebb4097e6p-24, -0x1.bc322a962c73cp-78},
        {-0x1.e35faff3f484ap-28, 0x1.e57a46f66f610p-82},
        {0x1.84a3676609f3dp-31, 0x1.038ef4edc2a25p-86},
        {-0x1.36faf427982b8p-34, -0x1.004282b70c02dp-93},
        {0x1.ef56f24d53376p-38, 0x1.19511bc790a91p-92},
        {-0x1.88aa9255b4999p-41, -0x1.92dca5ca38868p-95},
        {0x1.35d985a5dd5c6p-44, -0x1.5fd67ca31bc23p-98},
        {-0x1.e6ca200e99c16p-48, 0x1.af7df582d0d84p-102},
    },
    {
        // [10.0, 11.0)
        {0x1.b634a500659c3p-5, -0x1.0e1b7c7eff9dcp-59},
        {-0x1.4ae8bbe708546p-8, 0x1.4301da229fd4dp-68},
        {0x1.f197309556b6fp-12, 0x1.089a746c52c93p-68},
        {-0x1.7481570279709p-15, -0x1.2e35d48ff934ap-69},
        {0x1.15adcc42ea65cp-18, -0x1.50013c3c4d02bp-72},
        {-0x1.9c3efbbac2365p-22, -0x1.496172da859bcp-77},
        {0x1.30be82b9d3037p-25, -0x1.5c674e7ccbb2ap-80},
        {-0x1.c0b497d6771e3p-29, 0x1.86363a4a02be4p-83},
        {0x1.48ffe2a29af44p-32, -0x1.c403c274e65bcp-86},
        {-0x1.e086ee56a34a9p-36, -0x1.938091e2c61a3p-91},
        {0x1.5d889f5ffaba7p-39, 0x1.bf7358e182019p-99},
        {-0x1.fa82a69b1c2b8p-43, -0x1.2b9efc19d069ap-98},
        {0x1.6d92d62eafd10p-46, 0x1.2d84de99240ddp-104},
        {-0x1.06d7e74d21eb6p-49, 0x1.e41861ad7dc35p-103},
    },
    {
        // [11.0, 12.0)
        {0x1.90658c4eb57cbp-5, 0x1.34d86d2744d5ap-59},
        {-0x1.14782b97452f2p-8, -0x1.7ab7a20c78ef9p-63},
        {0x1.7c66d2a104795p-12, -0x1.adc7a8d90b486p-66},
        {-0x1.04c1668352a77p-15, 0x1.2873be8248277p-70},
        {0x1.6433d10f6a26ep-19, 0x1.d2e2052624cc8p-73},
        {-0x1.e4dce67f57c96p-23, -0x1.4ab9e2d9baa9ep-81},
        {0x1.48d73b50825c6p-26, -0x1.fee36c69accccp-80},
        {-0x1.bc802d165784dp-30, -0x1.02a5fb8b0633fp-84},
        {0x1.2b635d0e6e9bfp-33, 0x1.cd50bab3c7b44p-88},
        {-0x1.91ed41f480843p-37, -0x1.3b61330685780p-91},
        {0x1.0ce22a450617cp-40, 0x1.ac32fcbe1a27ap-96},
        {-0x1.668f047ae3189p-44, 0x1.15d503fa2d21dp-100},
        {0x1.dc8fd77325036p-48, 0x1.bb51835f140cep-104},
        {-0x1.3ba9f8a009e25p-51, 0x1.0a796cac292c0p-108},
    },
    {
        // [12.0, 13.0)
        {0x1.7093453935bbap-5, -0x1.762f5d8ce1d91p-61},
        {-0x1.d4cddeef787a8p-9, 0x1.8eaba9e16cd0ap-65},
        {0x1.2937870fcdf5ep-12, 0x1.46bf2b3b29e30p-69},
        {-0x1.77b3f7978e1a8p-16, 0x1.296af8a320d50p-70},
        {0x1.d976d0b378982p-20, 0x1.3377a6d6e2a42p-75},
        {-0x1.296db577fa535p-23, 0x1.1abdf636a3743p-77},
        {0x1.7490dc003e54bp-27, 0x1.eb70b0251bde9p-81},
        {-0x1.d14be2399bbeep-31, -0x1.824950b4ddc43p-87},
        {0x1.21b2686794f2fp-34, -0x1.a2eea33532395p-99},
        {-0x1.67ae1f15ab084p-38, -0x1.e08c0054f11ccp-92},
        {0x1.bd466c87ddb1ap-42, 0x1.66053f4ce4767p-100},
        {-0x1.12d3d851fc232p-45, 0x1.82717613db4dep-99},
        {0x1.5248e0a5a4e5ap-49, -0x1.3700f2a2f2473p-103},
        {-0x1.9f37828cd14d5p-53, 0x1.dc695821a0c90p-108},
    },
    {
        // [13.0, 14.0)
        {0x1.556d4dd1f605cp-5, -0x1.69934deee4d59p-59},
        {-0x1.9276b60443f7cp-9, 0x1.965fc979ae5c0p-65},
        {0x1.d9243e5cacb1bp-13, 0x1.2734862f8e971p-70},
        {-0x1.1560775b6b45dp-16, 0x1.f14c0e7f027a8p-73},
        {0x1.445d3c99eaf8dp-20, -0x1.19b215a1d3a99p-75},
        {-0x1.7a51b09ece5a2p-24, -0x1.df0c868ece65fp-78},
        {0x1.b81a86a449943p-28, -0x1.ae897321c5752p-82},
        {-0x1.fea8dca013c15p-32, -0x1.3b9232a53130fp-86},
        {0x1.27818fa71d213p-35, 0x1.cccc688f7bbdbp-90},
        {-0x1.5522e99049ec3p-39, -0x1.3271d3e03602cp-93},
        {0x1.88d21ddfc0617p-43, -0x1.a09f0409f91c1p-97},
        {-0x1.c3346dba1c00bp-47, 0x1.006f0e5bc861ap-102},
        {0x1.027d70e4babc7p-50, -0x1.8e1b79fbd0445p-104},
        {-0x1.27712bb3c2b65p-54, -0x1.33da8816c2f6cp-109},
    },
    {
        // [14.0, 15.0)
        {0x1.3dfeb746148ecp-5, 0x1.bc232653f962bp-61},
        {-0x1.5d3dd94e2ae31p-9, -0x1.8f3963935a25dp-66},
        {0x1.7eaa573db0fa8p-13, 0x1.cf494d4d2264ep-67},
        {-0x1.a2517ed700042p-17, -0x1.5dd44302bb87ep-71},
        {0x1.c83e256c7b62ap-21, 0x1.2078495438e14p-75},
        {-0x1.f0785eace119cp-25, -0x1.4a682e1995b8ap-82},
        {0x1.0d829aa2908d0p-28, -0x1.a72bf6e3fb8ecp-83},
        {-0x1.23f3332d03bebp-32, 0x1.999736b6ef2e2p-86},
        {0x1.3b8d10714a0ccp-36, -0x1.93c7de0d57561p-94},
        {-0x1.544d64f740b0ep-40, -0x1.23411a3dac2d0p-96},
        {0x1.6e2f63717c172p-44, -0x1.48f42d6484be3p-99},
        {-0x1.892c2758c5141p-48, -0x1.3c1b2d9fc11c8p-102},
        {0x1.a53aa18194d1ap-52, -0x1.2160fe22d2f78p-108},
        {-0x1.c24f8920f4aa3p-56, -0x1.4782acb3e7884p-110},
    },
    {
        // [15.0, 16.0)
        {0x1.29910a1ff7b0ep-5, -0x1.41016d1300924p-59},
        {-0x1.31e66a6386f9fp-9, 0x1.36d0415ef158ep-64},
        {0x1.39d30f8ceebcdp-13, 0x1.8b7296fc54d15p-67},
        {-0x1.414ce1ffcca96p-17, -0x1.00935d6370820p-71},
        {0x1.484a4e903c5eap-21, 0x1.71ea41ffe9b3ap-75},
        {-0x1.4ec25b3a78ae3p-25, 0x1.83076b63f4896p-79},
        {0x1.54acba87d1f9bp-29, 0x1.9dd0ad94f41cfp-83},
        {-0x1.5a01dd6613805p-33, -0x1.bd438ebbea6c6p-87},
        {0x1.5ebb033bc5589p-37, -0x1.88c4bdd133263p-93},
        {-0x1.62d24809d974ap-41, -0x1.dd298116f3d4fp-95},
        {0x1.6642b072231c1p-45, -0x1.c66cb6fa79895p-100},
        {-0x1.690833815a738p-49, -0x1.99b6881a0e8e3p-103},
        {0x1.6b1fc2233f5b0p-53, -0x1.f67d5519a65d9p-108},
        {-0x1.6c874c2f8cd7ap-57, 0x1.406ee478ee728p-113},
    },
    {
        // [16.0, 18.0)
        {0x1.0f67b1bff7645p-5, -0x1.738b52faf2e84p-59},
        {-0x1.fd20a0cb71091p-10, -0x1.f3c9bf8733068p-64},
        {0x1.dcb8a7c6aeeb1p-14, 0x1.e2fe8a73f8a89p-68},
        {-0x1.bd9f058f74df3p-18, -0x1.9e211ff2296d4p-74},
        {0x1.9fd8ef215ef97p-22, -0x1.8121042e8d40cp-76},
        {-0x1.836964ccc8e06p-26, -0x1.e48b5f767360cp-80},
        {0x1.685157edd8feap-30, 0x1.58f78e83312ccp-84},
        {-0x1.4e8fd24e6086dp-34, -0x1.3a94f48c13260p-96},
        {0x1.36221ea49bda1p-38, 0x1.e97b859fee15ap-92},
        {-0x1.1f03f1a98a76ep-42, 0x1.19e964d824aa3p-97},
        {0x1.092f934b58c27p-46, 0x1.f9c61bab79712p-100},
        {-0x1.e93c0f15e0140p-51, -0x1.6a66e6874a0fbp-105},
        {0x1.c28e6d3de7765p-55, 0x1.c033b14585fb1p-109},
        {-0x1.9e4428040cdf3p-59, -0x1.bfa3bd1d012dfp-115},
    },
    {
        // [18.0, 20.0)
        {0x1.e5d6a9f4cc3eap-6, -0x1.41006b8866db9p-61},
        {-0x1.98006b41c68e6p-10, -0x1.428c6f8fcbc76p-68},
        {0x1.562a96b0758b2p-14, -0x1.c2882f7e36542p-70},
        {-0x1.1e90357ca61dap-18, 0x1.648749076c932p-72},
        {0x1.df572c7047f6ep-23, -0x1.416526bce2319p-77},
        {-0x1.905c14c91c06cp-27, 0x1.5c2e6c2e05631p-81},
        {0x1.4df1407ce4f48p-31, -0x1.4f5768ad6d324p-85},
        {-0x1.162b7ccc9cb04p-35, 0x1.b42e281dff591p-89},
        {0x1.cece24f5719b7p-40, -0x1.612bd7c395d17p-95},
        {-0x1.807bef808c6adp-44, 0x1.f772c035da1e6p-102},
        {0x1.3efe828ef8eb0p-48, -0x1.6becfb7d46c4ap-103},
        {-0x1.084f5b699add3p-52, -0x1.6b1d7a5a00665p-106},
        {0x1.b56cab30569acp-57, -0x1.2465e1d7db071p-111},
        {-0x1.697cda1fd639fp-61, 0x1.e4a1ef358a055p-117},
    },
    {
        // [20.0, 22.0)
        {0x1.b7ad8ef8307ccp-6, 0x1.af3ea909de6cep-61},
        {-0x1.4e3cc52793c39p-10, -0x1.c2d67015d225dp-65},
        {0x1.fb98687d18238p-15, -0x1.eb284b1592ddcp-71},
        {-0x1.8100c74fe5b66p-19, 0x1.d17b33880238ap-84},
        {0x1.23b1721d52101p-23, -0x1.3eda477839f2ep-77},
        {-0x1.b9813abb34414p-28, 0x1.62f47a1b93ef5p-82},
        {0x1.4dc261a52e287p-32, 0x1.d8b8ee71a1d4ep-91},
        {-0x1.f80f2f16ab841p-37, -0x1.8489058e91d52p-91},
        {0x1.7c355f26cce0ep-41, -0x1.a21cc1e8c61e3p-99},
        {-0x1.1e7960d5066e6p-45, 0x1.24adf99c20952p-99},
        {0x1.af399fae93364p-50, -0x1.1f9e4a56d6cb2p-107},
        {-0x1.443460e506d1fp-54, -0x1.9f0edcb107c2ap-109},
        {0x1.e6f580a8c0d39p-59, -0x1.e6acf0cf8442bp-115},
        {-0x1.6d50246503034p-63, -0x1.1c569823ad72dp-117},
    },
    {
        // [22.0, 24.0)
        {0x1.91853accde052p-6, -0x1.225d24ada0bdbp-61},
        {-0x1.16cb03a88c8efp-10, -0x1.26373a57a2ac8p-66},
        {0x1.82cb1527ef463p-15, -0x1.d4d69c9da9ab2p-69},
        {-0x1.0c109a761b5a9p-19, 0x1.3fd79763afb8cp-74},
        {0x1.73371e27f3fd4p-24, 0x1.0c5831fca006bp-78},
        {-0x1.00ca3ab6639d3p-28, -0x1.52026a22a5b0ep-85},
        {0x1.62f12bd887898p-33, -0x1.0b4d8e07f093ap-89},
        {-0x1.ea283a0282b3ep-38, -0x1.7720db5206bf0p-92},
        {0x1.5221135ccc18ep-42, -0x1.cc252cec8df3cp-99},
        {-0x1.d21485d4239ecp-47, 0x1.f10440e1a6806p-102},
        {0x1.40ee11ba991ccp-51, 0x1.37cb2a9a5e72fp-106},
        {-0x1.b9901ff7193bdp-56, 0x1.ba0ce2209ff6dp-110},
        {0x1.2f7e4054fde95p-60, 0x1.c26addb1e67f3p-114},
        {-0x1.a0cfd7ab26a7ap-65, -0x1.fc2492ba72682p-119},
    },
    {
        // [24.0, 26.0)
        {0x1.7173c308c43e9p-6, -0x1.e9cda5b8a2735p-60},
        {-0x1.d8252a832fb4bp-11, 0x1.e6c42815fec61p-66},
        {0x1.2d73a48df2c3ap-15, 0x1.5be7bfd448398p-70},
        {-0x1.80a1dc85d952ap-20, 0x1.942d3675153eap-74},
        {0x1.ea608ac1f6355p-25, -0x1.2336298d2a67ap-80},
        {-0x1.3859b1da60c40p-29, 0x1.f00b618d47348p-83},
        {0x1.8d98932a02114p-34, -0x1.b0dd91279d744p-88},
        {-0x1.f9b5941150965p-39, -0x1.71a43456dc66fp-94},
        {0x1.415bbe3d8de44p-43, -0x1.41b817116249ep-98},
        {-0x1.981a240f80c14p-48, -0x1.2cc1dd54c25c0p-106},
        {0x1.02eda093b8815p-52, -0x1.21cdd1643f32fp-107},
        {-0x1.484ef785fcce2p-57, 0x1.a20cc44468421p-111},
        {0x1.9ff4ccb2002e6p-62, 0x1.9814469f2d76fp-116},
        {-0x1.074c2fab48105p-66, 0x1.e0d0670f397d2p-120},
    },
    {
        // [26.0, 28.0)
        {0x1.561fcfda08321p-6, 0x1.2d966681efebap-60},
        {-0x1.94ed2196647d1p-11, 0x1.efe1c315c69a6p-65},
        {0x1.deee0c8da2570p-16, -0x1.8e71d8410c6a5p-75},
        {-0x1.1b0953da04d5ep-20, -0x1.a9f8fa8143c98p-75},
        {0x1.4e4f0dba2e103p-25, 0x1.12ef073354930p-82},
        {-0x1.8a9a07e326c3dp-30, 0x1.a24e6c19a4361p-85},
        {0x1.d17418b1cea51p-35, -0x1.b5ba9d4fe96f9p-92},
        {-0x1.125407803bbb6p-39, -0x1.b8d72a1df5049p-93},
        {0x1.432604b4ec68cp-44, 0x1.5d94637b9f588p-99},
        {-0x1.7c66b16758025p-49, 0x1.030055ac9e548p-103},
        {0x1.bf7f37c81f0efp-54, -0x1.4e4618dd182f3p-108},
        {-0x1.070993d0a7e51p-58, 0x1.e07daa8a07994p-112},
        {0x1.3504c8013ecddp-63, 0x1.56167fc1c2bbap-118},
        {-0x1.6acbbad57ac2cp-68, -0x1.673c904f140b3p-122},
    },
    {
        // [28.0, 30.0)
        {0x1.3e8ef95095f56p-6, -0x1.bff88b674eb1dp-60},
        {-0x1.5f18990e83c39p-11, -0x1.9144d6f838e9dp-65},
        {0x1.82ba6dba30634p-16, 0x1.84471ef6e954cp-70},
        {-0x1.a9b9a4bfc4521p-21, 0x1.268ba5c5caa99p-77},
        {0x1.d460d8ccf1d14p-26, -0x1.fa7af48d81b26p-80},
        {-0x1.0180380756c33p-30, -0x1.e39cf23be6d3bp-84},
        {0x1.1af77fc30a424p-35, 0x1.4b7087e7b3a5ep-90},
        {-0x1.36c4d9cf639f2p-40, 0x1.cb7aaf25fc818p-94},
        {0x1.551a5f17fa142p-45, -0x1.e08d7e1b1baa9p-99},
        {-0x1.762de507fd3b4p-50, 0x1.c229e9734c5ccp-104},
        {0x1.9a393a3078571p-55, 0x1.f0e515e84ca3ep-109},
        {-0x1.c17a65dd377cbp-60, 0x1.0837b1c71fa5ap-114},
        {0x1.ec33eaa95ebc9p-65, -0x1.8805d4fb70a1bp-120},
        {-0x1.0d568611bba81p-69, 0x1.7a35d27842f61p-123},
    },
    {
        // [30.0, 32.0)
        {0x1.2a0744d5828c7p-6, -0x1.0659766591411p-62},
        {-0x1.3352aa99f62cdp-11, 0x1.eb587138e1f34p-65},
        {0x1.3cbe41704433ap-16, 0x1.9d4056da4d8b9p-70},
        {-0x1.46488de04752ep-21, 0x1.d20e4ba2dbdbcp-75},
        {0x1.4feffdfe36c90p-26, 0x1.7c60402510d84p-80},
        {-0x1.59b2e99d335e5p-31, -0x1.87238ec61e6cbp-85},
        {0x1.638f92915cd8bp-36, 0x1.3a24e30a12e17p-91},
        {-0x1.6d842501a0784p-41, -0x1.1d5c5831f1887p-95},
        {0x1.778eb7c964302p-46, 0x1.41f8023b87c2ep-101},
        {-0x1.81ad4cea2502bp-51, 0x1.5224024e2cab7p-109},
        {0x1.8bddd20d1139ep-56, -0x1.b5b0a504488f3p-112},
        {-0x1.961e2114992ecp-61, -0x1.f41bd1926cd8cp-115},
        {0x1.a06c00bde3082p-66, 0x1.2a64e6119561dp-121},
        {-0x1.aac52551ff586p-71, -0x1.141aac59ffe88p-128},
    },
};
// Entry j of a row is b_(14 + j), and the rows stand in the same order as in _tavrel_erfcx_dd,
// since one index k selects from both tables; a row moved in one must move in the other. The
// tightest rows are those with the widest intervals: on [16, 18) |h| reaches 1, and b_14, about
// 1.49 2^-63, stands against b_0, about 1.06 2^-5, a ratio near 2^-57.5. Rounding errors of 2^-53
// relative to such a term vanish below the last place of the double-double sum.
static const double _tavrel_erfcx_d[48][9] = {
    {
        // [0.5, 0.5625)
        0x1.b33b21c713e6fp-17,
        -0x1.1bcec57d86739p-18,
        0x1.67d83551bc2ffp-20,
        -0x1.bc43dee337ec5p-22,
        0x1.0b69f34de0b8ep-23,
        -0x1.3a4d3cd78945ap-25,
        0x1.6912b3019fa12p-27,
        -0x1.9607e94188944p-29,
        0x1.bef8a3898b320p-31,
    },
    {
        // [0.5625, 0.625)
        0x1.41287e5aafcc8p-17,
        -0x1.9e22e444d1a33p-19,
        0x1.03af507878ae0p-20,
        -0x1.3d37623d472c1p-22,
        0x1.79f3b8b0bbefcp-24,
        -0x1.b7c564292bd01p-26,
        0x1.f4470ffb90bc3p-28,
        -0x1.1699421341461p-29,
        0x1.2fd49ab3c9db3p-31,
    },
    {
        // [0.625, 0.6875)
        0x1.db968eb00b432p-18,
        -0x1.2f3215d4d8cf4p-19,
        0x1.781a1f86341edp-21,
        -0x1.c692722ece4afp-23,
        0x1.0c056b5ebbf10p-24,
        -0x1.34bd301a3ea71p-26,
        0x1.5bca338ede51dp-28,
        -0x1.7faa86d4e21fep-30,
        0x1.9e8438996bd7bp-32,
    },
    {
        // [0.6875, 0.75)
        0x1.6153b4fabce7ap-18,
        -0x1.bd74b5252b167p-20,
        0x1.1148bc6e0f296p-21,
        -0x1.46d179d0a048dp-23,
        0x1.7d702ba11448ep-25,
        -0x1.b2fed8d09bab9p-27,
        0x1.e53d64b77d155p-29,
        -0x1.0919197223102p-30,
        0x1.1bbfefa719efcp-32,
    },
    {
        // [0.75, 0.8125)
        0x1.075ee6c7e240ep-18,
        -0x1.48546733eae01p-20,
        0x1.8e7cd53f7cc1ep-22,
        -0x1.d78791fb64016p-24,
        0x1.10593435b8a27p-25,
        -0x1.337d3c8b95716p-27,
        0x1.53aac851321a0p-29,
        -0x1.6f9b1bdf2a698p-31,
        0x1.85d044b4c6a1bp-33,
    },
    {
        // [0.8125, 0.875)
        0x1.89ecf22700472p-19,
        -0x1.e59a490afd8fap-21,
        0x1.237e66beaeca9p-22,
        -0x1.554c3289f816dp-24,
        0x1.86397909fadb2p-26,
        -0x1.b42f467d415fap-28,
        0x1.dd25973f98be1p-30,
        -0x1.ff7cf61d181b5p-32,
        0x1.0cad5a896a786p-33,
    },
    {
        // [0.875, 0.9375)
        0x1.278e0f1a45148p-19,
        -0x1.68477ceb72d07p-21,
        0x1.abdbb999da224p-23,
        -0x1.efb42748b3b15p-25,
        0x1.187d409f7db7fp-26,
        -0x1.3667e8c640fa7p-28,
        0x1.5042bacbf13dep-30,
        -0x1.650aee11c4584p-32,
        0x1.739f46df4f516p-34,
    },
    {
        // [0.9375, 1.0)
        0x1.bceb414d160cdp-20,
        -0x1.0c29606ae5b9fp-21,
        0x1.3b0736994ec69p-23,
        -0x1.6928b6f44f6d7p-25,
        0x1.948d124af8ba3p-27,
        -0x1.bb40ead704f20p-29,
        0x1.db85595624217p-31,
        -0x1.f4209cc75644ap-33,
        0x1.01ddb97ab5dbfp-34,
    },
    {
        // [1.0, 1.125)
        0x1.24418ad6fd718p-20,
        -0x1.5a748219b4298p-22,
        0x1.9075309052ec1p-24,
        -0x1.c3ec024592d39p-26,
        0x1.f28471b969cf3p-28,
        -0x1.0d0e1b01a95afp-29,
        0x1.1c77116dc8492p-31,
        -0x1.2744dd61fed7ep-33,
        0x1.2c430493660d3p-35,
    },
    {
        // [1.125, 1.25)
        0x1.51629bd8683f7p-21,
        -0x1.872c1ab48fe81p-23,
        0x1.ba8307d59acc9p-25,
        -0x1.e909cc050dbc0p-27,
        0x1.084ac67795446p-28,
        -0x1.17ace77e3ea54p-30,
        0x1.22056b6d2bf2ep-32,
        -0x1.2760c00db82cdp-34,
        0x1.26ddadb70de38p-36,
    },
    {
        // [1.25, 1.375)
        0x1.8a32dca1a7290p-22,
        -0x1.bf0f9dbf7afbbp-24,
        0x1.ef0379bda55c1p-26,
        -0x1.0be436683d231p-27,
        0x1.1bbdf726d194cp-29,
        -0x1.26616b9bf9460p-31,
        0x1.2b6fe866f899ep-33,
        -0x1.2b420209bbd1dp-35,
        0x1.254833cb4fcdep-37,
    },
    {
        // [1.375, 1.5)
        0x1.d200c18b2db0dp-23,
        -0x1.0282227867fcep-24,
        0x1.183338c4a2d21p-26,
        -0x1.290e8b6e15a9fp-28,
        0x1.3458e12ec4f20p-30,
        -0x1.39acbea28bf2dp-32,
        0x1.38fdfca8e7a27p-34,
        -0x1.32f8ef3d206fdp-36,
        0x1.275e4e2e042f4p-38,
    },
    {
        // [1.5, 1.625)
        0x1.1698e2743aab4p-23,
        -0x1.2e6c55f22144ep-25,
        0x1.40ed21c34b36cp-27,
        -0x1.4d4abdaa841d7p-29,
        0x1.53153851b1482p-31,
        -0x1.5240b3187f11bp-33,
        0x1.4b1fd1fe9ac70p-35,
        -0x1.3eba4b7d102dcp-37,
        0x1.2d1f4cf73c872p-39,
    },
    {
        // [1.625, 1.75)
        0x1.50d2c968926b6p-24,
        -0x1.65c973f38702bp-26,
        0x1.73c398fbaac92p-28,
        -0x1.7a41c2a99dc96p-30,
        0x1.7938a189a500dp-32,
        -0x1.7109d2a0796c3p-34,
        0x1.6273e1a2ceb0cp-36,
        -0x1.4ee13c86d8db3p-38,
        0x1.36acc7c8ca661p-40,
    },
    {
        // [1.75, 1.875)
        0x1.9b9fbbae88dccp-25,
        -0x1.abedb65cfef9ep-27,
        0x1.b3700a18ca81ep-29,
        -0x1.b21c217d3e19ep-31,
        0x1.a86968c286f9dp-33,
        -0x1.973d2fb4854c5p-35,
        0x1.7fcf646081d77p-37,
        -0x1.63f37dd58d414p-39,
        0x1.444b6623c5103p-41,
    },
    {
        // [1.875, 2.0)
        0x1.fc52d99673245p-26,
        -0x1.02a3fd53a92c2p-27,
        0x1.01c3fc2d672dcp-29,
        -0x1.f7a9a28f51fa3p-32,
        0x1.e2ca511a676e3p-34,
        -0x1.c66b1cffee919p-36,
        0x1.a44a2f77ae79fp-38,
        -0x1.7ea81b1ed02fbp-40,
        0x1.5665b70a3e171p-42,
    },
    {
        // [2.0, 2.25)
        0x1.f6b61af561046p-27,
        -0x1.ef9389dbddcc7p-29,
        0x1.dedf737106d77p-31,
        -0x1.c5fa08d116060p-33,
        0x1.a692e1dd0b314p-35,
        -0x1.827f31f7b359ap-37,
        0x1.5b971f472ebafp-39,
        -0x1.34dc834e10defp-41,
        0x1.0d0493b3cd462p-43,
    },
    {
        // [2.25, 2.5)
        0x1.96b0a9eab88e1p-28,
        -0x1.808592c3ed9eep-30,
        0x1.64c2b58cb3e67p-32,
        -0x1.4512c1fe02401p-34,
        0x1.231baf2f4bb02p-36,
        -0x1.0061c209dc293p-38,
        0x1.bc6a0126f0390p-41,
        -0x1.7cc15288119c8p-43,
        0x1.40171444e02f2p-45,
    },
    {
        // [2.5, 2.75)
        0x1.554ff5cdf4e11p-29,
        -0x1.35bb0509d5b1ap-31,
        0x1.141a74fef5537p-33,
        -0x1.e3e81f4b67ec5p-36,
        0x1.a124984ef30c2p-38,
        -0x1.61f2260077cabp-40,
        0x1.27c811e6a4434p-42,
        -0x1.e8e9fe5d192f8p-45,
        0x1.8ce0c49ced815p-47,
    },
    {
        // [2.75, 3.0)
        0x1.2888a3d32d5f6p-30,
        -0x1.027728135ba27p-32,
        0x1.bb0bfc14fe6e0p-35,
        -0x1.75a15100e26c2p-37,
        0x1.3638f556b356cp-39,
        -0x1.fb79d6fc22731p-42,
        0x1.991c0530197cep-44,
        -0x1.46563f056eeabp-46,
        0x1.ffd25275ca43bp-49,
    },
    {
        // [3.0, 3.25)
        0x1.0a2d1a7553b55p-31,
        -0x1.be05454c5cbeep-34,
        0x1.6fcc2d8df3599p-36,
        -0x1.2ab07bc4752b6p-38,
        0x1.de082e11ea704p-41,
        -0x1.791ed6189e277p-43,
        0x1.2572727688922p-45,
        -0x1.c413963d3098ep-48,
        0x1.56a48076bd222p-50,
    },
    {
        // [3.25, 3.5)
        0x1.ecc832da46abep-33,
        -0x1.8d2b4c3ed2817p-35,
        0x1.3b57550a82b53p-37,
        -0x1.ed8d988c53f1ep-40,
        0x1.7ce21f1e29748p-42,
        -0x1.21fdafc3062b4p-44,
        0x1.b3d89639bcb6cp-47,
        -0x1.4460238d2c4b4p-49,
        0x1.db7a985eed275p-52,
    },
    {
        // [3.5, 3.75)
        0x1.d5938e1d4fff0p-34,
        -0x1.6c5cbf440a097p-36,
        0x1.16bf018f486efp-38,
        -0x1.a4b36166b02f1p-41,
        0x1.394d3e20958b0p-43,
        -0x1.ccb3624710e94p-46,
        0x1.4e8bc511a21f6p-48,
        -0x1.e16677d945f88p-51,
        0x1.555adac1a54e2p-53,
    },
    {
        // [3.75, 4.0)
        0x1.cbde9359d1344p-35,
        -0x1.57cdfc7ba0faep-37,
        0x1.fb3c1b082cfd6p-40,
        -0x1.715da366dcf64p-42,
        0x1.099eec1ac20d4p-44,
        -0x1.796a6aef43d1cp-47,
        0x1.08fd5566fd80cp-49,
        -0x1.70d5a2afd74b8p-52,
        0x1.fa551a9ba507bp-55,
    },
    {
        // [4.0, 4.5)
        0x1.4a9c71fda5b5ep-36,
        -0x1.d4365bae78246p-39,
        0x1.477e451fedf16p-41,
        -0x1.c4b574fe9eea0p-44,
        0x1.354dcb73f5e70p-46,
        -0x1.a1ea0b80f0ca3p-49,
        0x1.174713d7264a8p-51,
        -0x1.74de1bfa163ecp-54,
        0x1.e7ea0b9ee34a6p-57,
    },
    {
        // [4.5, 5.0)
        0x1.6ee47d0c1a090p-38,
        -0x1.e4a1041671bd7p-41,
        0x1.3c938a78801ecp-43,
        -0x1.993400a626a18p-46,
        0x1.05bb459a50afcp-48,
        -0x1.4b6e7efc45fa1p-51,
        0x1.9f96893e7c699p-54,
        -0x1.0440ea562996bp-56,
        0x1.4024d768485e7p-59,
    },
    {
        // [5.0, 5.5)
        0x1.bb0a9158f399dp-40,
        -0x1.11bff4716f553p-42,
        0x1.4efa820e5b16fp-45,
        -0x1.95fcaf39881c2p-48,
        0x1.e776abce3bc35p-51,
        -0x1.21fa18af6d9f4p-53,
        0x1.55f0e3a0eb074p-56,
        -0x1.92ba755524b92p-59,
        0x1.d2b8606e5858ep-62,
    },
    {
        // [5.5, 6.0)
        0x1.207d21447adfap-41,
        -0x1.4e8343ce2f1aep-44,
        0x1.80764440baab9p-47,
        -0x1.b61106a7706e6p-50,
        0x1.eef2028643893p-53,
        -0x1.154c520a50567p-55,
        0x1.3438db2f3cca2p-58,
        -0x1.562cfc680b8f5p-61,
        0x1.766207560b865p-64,
    },
    {
        // [6.0, 6.5)
        0x1.920a8c2b517e3p-43,
        -0x1.b6a5ad37927e7p-46,
        0x1.dac8e6bdd99f5p-49,
        -0x1.fde7534a9173fp-52,
        0x1.0fb988b5752a3p-54,
        -0x1.1f6f6b17e9938p-57,
        0x1.2dd59b797ff88p-60,
        -0x1.3c926b165434bp-63,
        0x1.47b1bb2532fc2p-66,
    },
    {
        // [6.5, 7.0)
        0x1.29c099b11e918p-44,
        -0x1.327d3cf1c2d1fp-47,
        0x1.393772286a1f4p-50,
        -0x1.3dd6414f5e644p-53,
        0x1.404bdf7505a23p-56,
        -0x1.4094bf0da161bp-59,
        0x1.3ebb9605f158bp-62,
        -0x1.3c85ade7021fdp-65,
        0x1.369b502c2afdcp-68,
    },
    {
        // [7.0, 7.5)
        0x1.d1f8f78c504cap-46,
        -0x1.c5a78c41fce24p-49,
        0x1.b6c903836d4f2p-52,
        -0x1.a5b00873a7d29p-55,
        0x1.92b53a8d8c518p-58,
        -0x1.7e337ae0378f9p-61,
        0x1.68898eba174d5p-64,
        -0x1.53b72bddd9ddep-67,
        0x1.3ca6cbff3159cp-70,
    },
    {
        // [7.5, 8.0)
        0x1.7f3be751a68b4p-47,
        -0x1.61b8407e25fa2p-50,
        0x1.448b46bb2ffdbp-53,
        -0x1.2809fffa9c039p-56,
        0x1.0c7d150b96a7dp-59,
        -0x1.e43ff65239168p-63,
        0x1.b24685fa93415p-66,
        -0x1.8508ff89d801fp-69,
        0x1.59167bbe72a0ep-72,
    },
    {
        // [8.0, 9.0)
        0x1.b77382c53d31ep-49,
        -0x1.77f504125ed71p-52,
        0x1.3ff97350c4aabp-55,
        -0x1.0ef0c7b13f448p-58,
        0x1.c88951e234d8dp-62,
        -0x1.7eb00c09e6ea3p-65,
        0x1.3f404d0630e06p-68,
        -0x1.0d2727aeb3fbep-71,
        0x1.bcb7c1ac90dc7p-75,
    },
    {
        // [9.0, 10.0)
        0x1.7cade6a836b06p-51,
        -0x1.2863236b2268dp-54,
        0x1.cb82c95cce449p-58,
        -0x1.62acf465c7ee0p-61,
        0x1.109865f726c0ap-64,
        -0x1.a13b4cf44692dp-68,
        0x1.3e012aaddd60bp-71,
        -0x1.e903e146ea324p-75,
        0x1.71a548e49f476p-78,
    },
    {
        // [10.0, 11.0)
        0x1.788878acd7130p-53,
        -0x1.0cb08a603ca28p-56,
        0x1.7e0c30cec8f9cp-60,
        -0x1.0e9ebc7b0bedfp-63,
        0x1.7dfe0ed466e94p-67,
        -0x1.0c9e39de569efp-70,
        0x1.7876b01d5d163p-74,
        -0x1.09c16ed4f555fp-77,
        0x1.71d24d14988eap-81,
    },
    {
        // [11.0, 12.0)
        0x1.a0d26ea6384d3p-55,
        -0x1.12509b3c45526p-58,
        0x1.67e8f7ea27fd0p-62,
        -0x1.d6b98bb9e80e7p-66,
        0x1.32de16f74f2dep-69,
        -0x1.8ed798f0473d9p-73,
        0x1.0267f755e5387p-76,
        -0x1.50f2978750403p-80,
        0x1.b1f1c1c66a03fp-84,
    },
    {
        // [12.0, 13.0)
        0x1.fc373c84c822ep-57,
        -0x1.362837cdce36ap-60,
        0x1.79865529239afp-64,
        -0x1.ca44644bd7b7dp-68,
        0x1.15623c53cf332p-71,
        -0x1.4ee13bc68cf21p-75,
        0x1.93396ba75ff8ap-79,
        -0x1.e826785f35e1fp-83,
        0x1.2452d60521019p-86,
    },
    {
        // [13.0, 14.0)
        0x1.50d9b7945ace0p-58,
        -0x1.7f212c9c44c0ap-62,
        0x1.b2b73e084ce72p-66,
        -0x1.ec10fa54af91bp-70,
        0x1.15d4379eaaac5p-73,
        -0x1.38fc637b7ad3ap-77,
        0x1.5fc5a1eaaa631p-81,
        -0x1.8d3a62ae16376p-85,
        0x1.bc5e1f4d5c848p-89,
    },
    {
        // [14.0, 15.0)
        0x1.e05d51ac72263p-60,
        -0x1.ff5425f4be05dp-64,
        0x1.0f90f4671154ep-67,
        -0x1.1fd91e40a3923p-71,
        0x1.307745af19604p-75,
        -0x1.415daecc9a0dep-79,
        0x1.5281ac4159711p-83,
        -0x1.6608c5399aeedp-87,
        0x1.7792ad1171811p-91,
    },
    {
        // [15.0, 16.0)
        0x1.6d3dc306b43d4p-61,
        -0x1.6d4319bd8907fp-65,
        0x1.6c9842dfdce96p-69,
        -0x1.6b3f2c45e705cp-73,
        0x1.693ab67f9b039p-77,
        -0x1.668d79ba1f6b4p-81,
        0x1.633e90de92331p-85,
        -0x1.61402cf5bd2dfp-89,
        0x1.5cb49e8e08df8p-93,
    },
    {
        // [16.0, 18.0)
        0x1.7c49883b9fbfap-63,
        -0x1.5c89809472d3dp-67,
        0x1.3eedf21b6d4fdp-71,
        -0x1.235ff9888d676p-75,
        0x1.09c7f49ccf50fp-79,
        -0x1.e4095a61c8e22p-84,
        0x1.b82376a524c4dp-88,
        -0x1.9719c07dcfb1dp-92,
        0x1.7102cb7c42e10p-96,
    },
    {
        // [18.0, 20.0)
        0x1.2a580613d33d9p-65,
        -0x1.ebd1d7844a358p-70,
        0x1.94db8637978bfp-74,
        -0x1.4cd793b23dbadp-78,
        0x1.1148f7c10df2fp-82,
        -0x1.c0269469e01b1p-87,
        0x1.6f0587398e32fp-91,
        -0x1.30c2633220cd6p-95,
        0x1.f1e495b4a7ff1p-100,
    },
    {
        // [20.0, 22.0)
        0x1.11c269bd6c8b7p-67,
        -0x1.99dc29b1975edp-72,
        0x1.327b97bfce70dp-76,
        -0x1.c9debc6378bc6p-81,
        0x1.55a72f9bd94e8p-85,
        -0x1.fd4aea7bf7101p-90,
        0x1.7b37cfe44c6c4p-94,
        -0x1.1d9abe063e4c9p-98,
        0x1.a869ddc68d415p-103,
    },
    {
        // [22.0, 24.0)
        0x1.1df6176c1e2a1p-69,
        -0x1.8805ddca34bddp-74,
        0x1.0c7800739a881p-78,
        -0x1.6f6138a5759cap-83,
        0x1.f647f72f865a0p-88,
        -0x1.57090edf33bacp-92,
        0x1.d428e42faded6p-97,
        -0x1.42892eace64c2p-101,
        0x1.b764793490cc3p-106,
    },
    {
        // [24.0, 26.0)
        0x1.4d12eaf6c9892p-71,
        -0x1.a5045262c6155p-76,
        0x1.09e2a6419082bp-80,
        -0x1.4f9280d2286e6p-85,
        0x1.a733169926f73p-90,
        -0x1.0aa4325f22e1ep-94,
        0x1.4fc1949e671acp-99,
        -0x1.aa3ebcc0063c6p-104,
        0x1.0bf43683de8d4p-108,
    },
    {
        // [26.0, 28.0)
        0x1.a9a5ec11e09ddp-73,
        -0x1.f30ebf24700bfp-78,
        0x1.245eb2adbff1ep-82,
        -0x1.5656f9632fe91p-87,
        0x1.9095dd36b635bp-92,
        -0x1.d46b8c2fc940cp-97,
        0x1.11b2a7b057d1dp-101,
        -0x1.42185f45d8d39p-106,
        0x1.77e739f27b3fap-111,
    },
    {
        // [28.0, 30.0)
        0x1.26990bc79dcf4p-74,
        -0x1.420a57e8b1befp-79,
        0x1.5fd60e4929157p-84,
        -0x1.802acf1cc4ca9p-89,
        0x1.a33a5e9e3bfefp-94,
        -0x1.c937906a44138p-99,
        0x1.f25f56a9f0700p-104,
        -0x1.1147597b936fcp-108,
        0x1.2988d59bdcbe1p-113,
    },
    {
        // [30.0, 32.0)
        0x1.b5273166adb04p-76,
        -0x1.bf8fb6ae4bb47p-81,
        0x1.c9fc36d784675p-86,
        -0x1.d46a2524f58e1p-91,
        0x1.ded6e4c1d1661p-96,
        -0x1.e93dee53f7e66p-101,
        0x1.f3a042fa536c7p-106,
        -0x1.007c32175b3d8p-110,
        0x1.05aa07ad07f28p-115,
    },
};

// ---------------------------------------------------------------------------------------
// Their definitions

// Where the paths change (see above): erfc(8.5) < 2^-108, erfc(27.25) < 2^-1076.
static const double _tavrel_erf_series_limit = 0.5;
// Shared by both functions: tavrel_erf returns +-1 from here on, and tavrel_erfc returns 2 from
// its negative on. In each case an erfc value below 2^-108 is dropped from a result of size 1 or
// 2, which costs at most a quarter of a unit of 2^-106. Lowering the limit makes that loss grow
// fast: erfc(8) is already near 2^-96.
static const double _tavrel_erf_one_limit = 8.5;
// The smallest subnormal double is 2^-1074, and a value below half of it, 2^-1075, rounds to zero;
// erfc here is about 2^-1076.9. The limit also guards _tavrel_erfc_positive: it keeps a^2 at or
// below 27.25^2 = 742.5625, inside the range for which the reduction's error was bounded, and the
// table row at or below 45. Raising it means checking both again.
static const double _tavrel_erfc_zero_limit = 27.25;

// erf and erfc of a pair whose hi or lo is not finite: of the value v = hi + lo, so NaN
// for NaN (or inf - inf) and the limits at +-inf.
static inline TAVREL_COLD tavrel _tavrel_erf_of_nonfinite(double v, int complement) {
  // The NaN test has to come first, because every comparison with NaN is false: without it a NaN
  // would fall through to the negative branch and come back as 2 or -1.
  if (isnan(v)) return _tavrel_nan_result();
  // Once NaN is excluded, v must be infinite, since a sum with an infinite part is either infinite
  // or NaN. Its sign alone therefore decides the limit. For example hi = 1 with lo = -inf gives v
  // = -inf and so 2, the limit of erfc on the left.
  if (complement) return tavrel_from_double(v > 0.0 ? 0.0 : 2.0);
  // Reached with complement 0, as tavrel_erf passes it. Zero needs no case of its own, as v cannot
  // be finite when the caller has seen a non-finite half.
  return tavrel_from_double(v > 0.0 ? 1.0 : -1.0);
}

// erf a for a normalised pair a with 0 < hi < 1/2. Below 2^-60 the series' second term
// is below 2^-120 of the first, and erf a = c_0 a, formed on a 2^200 below 2^-900 (where
// the exact product error of c_0 a would underflow), then scaled back half by half.
// Otherwise the series in u = a^2 (a product within 2^-104 of itself): its double part
// by Horner's scheme on u's hi (each of its terms below 2^-57 of the sum, so its errors
// stay below 2^-108 of the result), then twelve double-double steps; every term after
// the first is below 1/12 of the sum, so the steps' errors, a unit of 2^-106 of each
// partial sum, add to a few units of the result.
static inline tavrel _tavrel_erf_small(double hi, double lo) {
  using L = tavrel_lanes::scalar_lane;
  // The packed form serves the tiny path below, which works through tavrel_mul and the SSE
  // product; the series path takes the same two halves as a lane pair instead. Both rely on hi
  // being positive and on lo being no more than its rounding tail, which the callers ensure with a
  // two-sum and a sign flip.
  const tavrel a = tavrel_from_hi_lo(hi, lo);
  const tavrel c0 = _tavrel_from_raw(_tavrel_erf_series_dd[0]);
  // At hi = 2^-60 the square is 2^-120, and the ratio c_1/c_0 is -1/3, so the first dropped term
  // is about 2^-121.6 of the result, far below a unit of 2^-106. Leaving early also keeps the
  // square out of the underflow range: on the series path u is never smaller than about 2^-120,
  // whereas squaring 2^-600 would give zero.
  if (hi < 0x1p-60) {
    // From 2^-900 up the product can be formed directly. The lowest bit of hi is then at least
    // 2^-952 and that of c_0's high half at least 2^-52, so the lowest bit of their exact product
    // is at least 2^-1004, still above 2^-1074, and the error term of the product is
    // representable.
    if (hi >= 0x1p-900) return tavrel_mul(a, c0);
    // A factor that is a power of two changes only exponents, so scaling up is exact, even for a
    // subnormal input. Both halves are scaled by one packed multiplication. Nothing overflows, as
    // hi below 2^-900 becomes less than 2^-700. The lowest possible bit, 2^-1074, becomes 2^-874,
    // and after the product with c_0 it is no lower than 2^-926, so the error term of hi times c_0
    // survives.
    const tavrel up = tavrel_mul(_mm_mul_pd(a, _mm_set1_pd(0x1p+200)), c0);
    // Scaling back is exact while both halves stay normal and is otherwise the one place where
    // they are rounded. For x = 2^-1000 the high half is about 1.13 2^-1000 and exact, while the
    // low half, near 1.1 2^-1056, is subnormal and is kept only to multiples of 2^-1074, some 18
    // bits below its leading one. That is the loss of precision the description of tavrel_erf
    // allows for.
    return _mm_mul_pd(up, _mm_set1_pd(0x1p-200));
  }
  // The same two halves as a, in the form the lane operations take. From here on hi lies in
  // [2^-60, 1/2), so neither the square nor the products with the coefficients can underflow in a
  // way that matters.
  const tavrel_lanes::dd<L> x = {hi, lo};
  // The series holds only odd powers of x, so x is taken out as a factor and the rest is a
  // polynomial in the square. As x is below 1/2, u is below 1/4, and this is what makes the terms
  // shrink: successive coefficients have a ratio of at most 1/3 in size, so each term is less than
  // 1/12 of the one before.
  const tavrel_lanes::dd<L> u = tavrel_lanes::dd_mul<L>(x, x);
  // Starts from the highest degree, n = 21, so that the small terms are summed first and each
  // later step adds a larger coefficient to a smaller product.
  double q = _tavrel_erf_series_d[9];
  // Nine steps bring in n = 20 down to n = 12, after which q = c_12 + c_13 u + ... + c_21 u^9. The
  // low half of u is left out here: it changes u by at most about 2^-53 relative, no more than the
  // rounding of the steps themselves, and q carries only the tail of the series.
  for (int j = 8; j >= 0; --j) q = _tavrel_fence(q * u.hi) + _tavrel_erf_series_d[j];
  // The low half starts at zero because q is known only to double precision. Its error is harmless
  // once q has been multiplied by u twelve times in the loop that follows, which brings its share
  // below 2^-57 of the sum.
  tavrel_lanes::dd<L> s = {q, 0.0};
  // The handover from double to double-double: the first step forms c_11 + u q and the last c_0 +
  // u s. The coefficient is the larger operand in each addition, as the product beside it is less
  // than 1/12 of it in size. Moving the split between the tables means changing both loop bounds
  // and both array sizes together.
  for (int j = 11; j >= 0; --j)
    s = tavrel_lanes::dd_add<L>(tavrel_lanes::dd_const<L>(_tavrel_erf_series_dd[j]),
                                tavrel_lanes::dd_mul<L>(s, u));
  // Multiplying by x at the very end keeps the error relative to the result however small x is.
  // For x = 0.25, u = 0.0625 and s = 1.1283792 - 0.0235079 + 0.0004408 - 0.0000066 = 1.1053055, so
  // that r = 0.2763264, which is erf 0.25.
  const tavrel_lanes::dd<L> r = tavrel_lanes::dd_mul<L>(x, s);
  return tavrel_from_hi_lo(r.hi, r.lo);
}

// erfc a = e^(-a^2) G(a) for a normalised pair a with 1/2 <= hi < 27.25.
// The interval: k = 8 (biased exponent - 1022) + the top three fraction bits of hi, its
// midpoint c has those bits and the next one set. hi - c is exact (Sterbenz: c/2 <= hi
// <= 2c) and the two-sum with lo makes h = a - c an exact pair, |h| <= 2^(e-1) + |lo|.
// G(c + h): the degrees 14 .. 22 by Horner's scheme in double on h's hi (their sum is
// below 2^-57.5 of G, so its errors stay below 2^-109 of G), then fourteen double-double
// steps (every term after the first below 1/8 of G: their errors add to about two units).
// a^2 = hi^2 + 2 hi lo + lo^2: p0 + e0 = hi^2 and p1 + e1 = 2 hi lo exactly, lo^2 (below
// 2^-106 hi^2) rounded, gathered by three-part sums into z + z3, within about 2^-155 of
// a^2 relative: below 745 (2^-145) absolute, which is e^(-a^2)'s relative error from it.
// Then tavrel_exp's reduction of -(z + z3) (by the three-part ln 2 from z = 1 on, the
// two-part one below, |k| < 24 there), its polynomial, the product by G, and the
// scaling by 2^(k/16): the halves of a subnormal result are each rounded once.
static inline tavrel _tavrel_erfc_positive(double hi, double lo) {
  using L = tavrel_lanes::scalar_lane;
  // Receives the bit pattern of hi. The table row and the midpoint are both read from it with
  // shifts, so no division, logarithm or search is needed, and the two can't disagree about which
  // interval hi is in.
  uint64_t bits;
  // Copying the bytes is the well-defined way to read a double as an integer; a pointer cast would
  // break the aliasing rules. Compilers turn it into a single register move.
  __builtin_memcpy(&bits, &hi, sizeof bits);
  // The shift leaves the sign bit, the eleven exponent bits and three fraction bits. The sign must
  // be 0, or the index would be far outside the table, and so would it be for hi below 1/2, where
  // it turns negative. Example: 3.1 = 1.55 2^1 has biased exponent 1024 and leading fraction bits
  // 100, which is 4, so k = 8 * 2 + 4 = 20, the row of [3.0, 3.25).
  const int k = (int)(bits >> 49) - (1022 << 3);  // 0 .. 45
  // Clearing the low 49 bits gives the left end of the interval, and setting bit 48, the next
  // fraction bit, adds half its width. For hi = 3.1 the left end is 3.0, the width 0.25 and the
  // result 3.125. The polynomials are expansions about exactly these points, so the midpoint must
  // be formed in this way and not rounded from anything else.
  const uint64_t c_bits = ((bits >> 49) << 49) | (UINT64_C(1) << 48);
  double c;
  // The midpoint has at most four fraction bits set after its leading one, so it is an exact
  // double, and the subtraction that follows has no rounding error to carry along.
  __builtin_memcpy(&c, &c_bits, sizeof c);
  double h_lo;
  // The row depends on hi alone, so a itself can lie just outside the interval when hi sits on an
  // edge. With hi = 1 and lo = -2^-54, row 8 is used with h = -1/16 - 2^-54; the polynomial is
  // smooth there, and so small an overstep does not matter. The two-sum is needed because hi - c
  // can be much smaller than hi, even zero, and lo then is no longer a small tail of it.
  const double h_hi = _tavrel_two_sum(hi - c, lo, &h_lo);
  // The nine high-degree coefficients of the chosen row, b_14 at index 0 up to b_22 at index 8.
  // The double-double coefficients b_0 to b_13 of the same row are read further down with the same
  // k.
  const double* d = _tavrel_erfcx_d[k];
  // Begins with b_22, the highest degree, for the same reason as in _tavrel_erf_small: the
  // smallest contributions go in first.
  double q = d[8];
  // Eight steps add b_21 down to b_14. The rounded h_hi is enough here, because these degrees
  // together make up so small a part of G that an error of 2^-53 in them is not seen in the
  // result.
  for (int j = 7; j >= 0; --j) q = _tavrel_fence(q * h_hi) + d[j];
  // The full pair is needed from degree 13 down. An error of 2^-53 in h would shift the linear
  // term b_1 h by that proportion, and this term can be about 1/17 of G, so dropping h_lo would
  // spoil the result near 2^-57.
  const tavrel_lanes::dd<L> h = {h_hi, h_lo};
  // Takes over the plain double sum of the high degrees as a pair without a tail; the first step
  // of the loop multiplies it by h and adds b_13.
  tavrel_lanes::dd<L> g = {q, 0.0};
  // After the last step g is G(a). Worked for a = 1: row 8 has midpoint 1.0625, so h = -1/16, and
  // b_0 = 0.411092, b_1 h = 0.015926, b_2 h^2 = 0.000548 and b_3 h^3 = 0.000017 add to 0.427583,
  // which is e times erfc 1. The signs of the coefficients alternate, so for negative h all terms
  // are positive and for positive h they alternate, without large cancellation as they shrink
  // quickly.
  for (int j = 13; j >= 0; --j)
    g = tavrel_lanes::dd_add<L>(tavrel_lanes::dd_const<L>(_tavrel_erfcx_dd[k][j]),
                                tavrel_lanes::dd_mul<L>(g, h));

  // The square is needed far beyond double precision, so each rounded product is kept together
  // with its error, which is recovered below from the same factors. Doubling hi is exact, so 2 hi
  // lo has the rounding of only one multiplication. With hi below 27.25 nothing can overflow, and
  // if lo is so tiny that a product with it underflows, the loss is negligible beside a square of
  // at least 1/4.
  const double p0 = _tavrel_fence(hi * hi), p1 = _tavrel_fence((2.0 * hi) * lo);
  // Three parts are used because an absolute error in the exponent turns into a relative error of
  // e^(-z). A pair holds z to about 2^-106 relative, and at z = 700 that would be 700 2^-106,
  // about 2^-96.5 absolute: nearly ten bits of the result would be lost at the far end of the
  // range.
  double t[3] = {p0, 0.0, 0.0};
  // What is left of the square after p0. As lo is at most about 2^-53 of hi, the error of hi^2 and
  // the cross term p1 are both of order 2^-53 of p0, and the error of p1 and lo^2 are of order
  // 2^-106, so the larger terms come first. Each error call must receive the very factors its
  // product was formed from, or the sum of product and error is no longer exact.
  const double terms[] = {tavrel_exact_mul_err(hi, hi, p0), p1, tavrel_exact_mul_err(2.0 * hi, lo, p1),
                          _tavrel_fence(lo * lo)};
  // Each term goes into the running three-part sum, so that what one part can't hold moves on to
  // the next instead of being lost.
  for (double b : terms) tavrel_lanes::acc3<L>(t, b);
  double z3;
  double z_hi, z_lo;
  // The leading two parts come back as a pair and the third through the pointer, so that z_hi +
  // z_lo + z3 stands for a^2. The sign is still positive here; the negation for e^(-z) is applied
  // to each part where it is handed to the reduction.
  tavrel_extract(_tavrel_acc3_result(t, &z3), &z_hi, &z_lo);
  // Counts sixteenths of a power of two: e^(-z) = 2^(e_k/16) e^r. Both branches must set it along
  // with r, because the final scaling depends on the two belonging together.
  int64_t e_k;
  tavrel r;
  // This branch is taken for a between 1/2 and 1. The pair alone goes into the reduction and z3 is
  // left out: z is below 1 here, so the third part is no more than about the last place of the
  // pair, and the absolute error in the exponent stays of the order of 2^-106. From 1 on that no
  // longer holds with growing z, and the other branch passes on all three parts.
  if (z_hi < 1.0) {
    // Returns the reduced argument and stores the matching multiple in e_k. As z is below 1 and
    // 16/ln 2 is about 23.08, the multiple is small, which is why the shorter form of ln 2 is
    // sufficient.
    r = _tavrel_exp_reduce(-z_hi, -z_lo, &e_k);
  } else {
    // The multiple is chosen from the leading part alone. It need not be the best one for the full
    // sum, as whatever is left ends up in the reduced argument; it only has to be the same number
    // in the reduction and in the scaling. For a = 5, z = 25 and 25 * 16/ln 2 is about 577.1, so k
    // is about -577 and the remainder about -25 + 577 ln 2/16 = -0.0034.
    const double k_double = _tavrel_exp_k(-z_hi);
    // The value is a whole number well within range, at most about 17141 in size for z up to
    // 742.56, so the conversion loses nothing.
    e_k = (int64_t)k_double;
    // The shift rounds towards minus infinity, which is what splitting k into 16 m plus a
    // remainder of 0 to 15 requires: k = -577 gives m = -37 and the remainder 15. A division by 16
    // would truncate to -36 and leave -1, and as k is negative throughout this branch that
    // difference would show nearly everywhere.
    const double m = (double)(e_k >> 4);  // floor(k/16), exact
    // Both tails are passed together with k and m, all three parts of z negated alike. This is
    // where the exact square pays off: the leading parts of -z and of k ln 2/16 cancel almost
    // completely, for a = 5 from 25 down to about 0.003, so the low parts of z end up as leading
    // digits of what remains.
    const tavrel_lanes::dd<L> rr = tavrel_lanes::exp_reduce_far<L>(-z_hi, {-z_lo, -z3}, k_double, m);
    // Brings the result into the same type that the near branch produces, so that the polynomial
    // step after the branches is common to both.
    r = tavrel_from_hi_lo(rr.hi, rr.lo);
  }
  double r_hi, r_lo;
  tavrel_extract(r, &r_hi, &r_lo);
  // Gives e^r for the small remainder, a value close to 1. The power of two is deliberately still
  // missing, so this factor and the product with g are ordinary normal numbers at full precision,
  // whatever the size of the final result.
  const tavrel_lanes::dd<L> er = tavrel_lanes::exp_poly<L>({r_hi, r_lo});
  // The order matters for large a. At a = 27, e^(-729) is about 2^-1051.7 and would keep only
  // about 23 bits if it were scaled first; the product with G, about 2^-5.6, would then round it
  // again. Multiplying first gives a full-precision product, which the scaling takes to about
  // 2^-1057.3 in one step. For a = 1 the product is 0.367879 * 0.427584 = 0.157299, which is erfc
  // 1.
  return _tavrel_exp_scale(tavrel_mul(tavrel_from_hi_lo(er.hi, er.lo), tavrel_from_hi_lo(g.hi, g.lo)), e_k);
}

// Reduces the argument to a positive normalised pair, picks one of three cases by its high half,
// and puts the sign back at the end. The special cases come in a fixed order: non-finite halves
// first, then zero, then the two-sum on which the sign test and the limits rest. The kernels check
// nothing themselves and depend on this order.
static inline tavrel tavrel_erf(tavrel x) {
  double hi, lo;
  tavrel_extract(x, &hi, &lo);
  // This has to precede the two-sum: with an infinite operand its error term would be inf - inf, a
  // NaN, and would spoil a result that should be +-1. Adding the halves covers every mixture,
  // including a finite hi with an infinite or NaN lo. The 0 selects erf instead of its complement,
  // and the expectation hint marks the branch as rare.
  if (__builtin_expect(!isfinite(hi) || !isfinite(lo), 0)) return _tavrel_erf_of_nonfinite(hi + lo, 0);
  // Returning hi itself keeps the sign of a negative zero, which the comparison does not tell
  // apart from zero. Both halves are tested, since a pair with hi = 0 and a non-zero lo still has
  // a value and must go on to be normalised.
  if (hi == 0.0 && lo == 0.0) return tavrel_from_hi_lo(hi, 0.0);  // erf(+-0) = +-0
  double a_lo;
  // Makes the argument a normalised pair even if the halves came in overlapping or in the wrong
  // order, without changing their sum. From here on a_hi alone gives the sign and the size to
  // within half a unit in its last place, which the comparisons below and the table index in
  // _tavrel_erfc_positive rely on.
  double a_hi = _tavrel_two_sum(hi, lo, &a_lo);
  // Remembered because erf is odd: the work is done for |x|, and only the result has to be
  // negated. The sign must be read after the two-sum, since in a pair that is not normalised lo
  // could outweigh hi.
  const int negative = a_hi < 0.0;
  if (negative) {
    // Both halves have to change sign together, here and in the next line, or the pair would no
    // longer stand for |x|. Negation is exact, so nothing is lost by folding the two half-lines
    // into one.
    a_hi = -a_hi;
    a_lo = -a_lo;
  }
  // Tested before the kernels, so that _tavrel_erfc_positive is entered from here only for
  // arguments below 8.5, well inside its range.
  if (a_hi >= _tavrel_erf_one_limit) return tavrel_from_double(negative ? -1.0 : 1.0);
  // Each path is used where it is accurate. Below 1/2 a subtraction from 1 would cancel: at 0.01,
  // 1 - 0.98872 leaves 0.01128 and loses between six and seven leading bits, and more for smaller
  // x. From 1/2 on erfc is below 0.48, so the minuend 1 is the larger operand, the difference
  // stays above 1/2 and the error of erfc isn't magnified. For a = 1 this gives 1 - 0.157299 =
  // 0.842701.
  const tavrel r = a_hi < _tavrel_erf_series_limit
                       ? _tavrel_erf_small(a_hi, a_lo)
                       : _tavrel_sub_quick(tavrel_from_double(1.0), _tavrel_erfc_positive(a_hi, a_lo));
  // For x = -1 the value 0.842701 found for |x| becomes -0.842701. As the same digits serve both
  // signs, the function is exactly odd, not only to within its error bound.
  return negative ? tavrel_neg(r) : r;
}

// Treats the two signs differently, unlike tavrel_erf: near zero the value comes from the series,
// on the right straight from the scaled kernel, and on the left as 2 minus that kernel at |x|.
// Only the right side reaches small values, and there no subtraction takes place, so the precision
// stays relative to the result. As in tavrel_erf, non-finite halves and zero are dealt with before
// the two-sum.
static inline tavrel tavrel_erfc(tavrel x) {
  double hi, lo;
  tavrel_extract(x, &hi, &lo);
  // The same guard as in tavrel_erf and for the same reason, to keep infinities out of the
  // two-sum; the 1 asks for the limits of the complement, 0 on the right and 2 on the left.
  if (__builtin_expect(!isfinite(hi) || !isfinite(lo), 0)) return _tavrel_erf_of_nonfinite(hi + lo, 1);
  // Serves both as the exact result at zero and as the minuend on the series path.
  const tavrel one = tavrel_from_double(1.0);
  // Either sign of zero gives exactly 1 here, so unlike in tavrel_erf the sign of hi need not be
  // passed on. The exit also keeps zero away from _tavrel_erf_small, which is written for positive
  // arguments.
  if (hi == 0.0 && lo == 0.0) return one;
  double a_lo;
  // Normalises the pair, but the sign stays in place this time, because it decides between the
  // branches below and can't simply be put back on the result.
  double a_hi = _tavrel_two_sum(hi, lo, &a_lo);
  // The same limit as in tavrel_erf, so that for one and the same x both functions take their
  // values from the same kernel. It also ensures that the branches below hand
  // _tavrel_erfc_positive nothing smaller than 1/2, where its table begins.
  if (fabs(a_hi) < _tavrel_erf_series_limit) {
    // The series kernel compares hi with small positive thresholds, and a negative hi would always
    // pass as tiny and get only the first term. So a negative argument is negated half by half on
    // the way in and the result negated on the way out.
    const tavrel e = a_hi > 0.0 ? _tavrel_erf_small(a_hi, a_lo) : tavrel_neg(_tavrel_erf_small(-a_hi, -a_lo));
    // The size of e is at most 0.5205, erf of 1/2, so 1 is the larger operand and the difference
    // can't cancel by much more than one bit. For x = -0.25, e is -0.2763264 and the result
    // 1.2763264; for x = 0.25 it is 0.7236736.
    return _tavrel_sub_quick(one, e);
  }
  // From here on |a_hi| is at least 1/2, so the sign alone separates the two remaining regions.
  if (a_hi > 0.0) {
    // Returned before the kernel is entered, because the exponent and the table index were only
    // bounded up to this limit. Just below it the results are subnormal with very few bits left,
    // so the step down to zero is a small one.
    if (a_hi >= _tavrel_erfc_zero_limit) return tavrel_from_double(0.0);
    // Forming 1 - erf x instead would be useless out here: erfc 5 is about 1.54e-12, near 2^-39,
    // so some 39 leading bits would cancel, and from 8.5 on, where tavrel_erf returns 1, nothing
    // would be left at all.
    return _tavrel_erfc_positive(a_hi, a_lo);
  }
  // The counterpart of the limit in tavrel_erf: erfc|x| is below 2^-108 here and can't change 2 by
  // a noticeable part of a unit. The comparison includes the limit itself, so the kernel is only
  // reached for |x| below 8.5 on this side.
  if (a_hi <= -_tavrel_erf_one_limit) return tavrel_from_double(2.0);
  // Uses erfc(-t) = 2 - erfc t with t = |x|. The subtrahend is at most 0.48, so the result lies
  // between 1.52 and 2 and the kernel's relative error shrinks in proportion. Both halves are
  // negated together to form |x|. For x = -1 the result is 2 - 0.157299 = 1.842701.
  return _tavrel_sub_quick(tavrel_from_double(2.0), _tavrel_erfc_positive(-a_hi, -a_lo));
}
